/*
 * Creates the folder with mkdtemp, which fills in the X's in place; path_ stays empty if that
 * fails, and nothing is removed.
 */
#include "bot/ScratchDir.hpp"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace bot {

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-bot-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace bot
