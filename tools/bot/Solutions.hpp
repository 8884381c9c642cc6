#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bot/RoomSearch.hpp"

namespace bot {

// The input that crosses each layout version from its entrance, kept as
// script files `<dir>/<version>.txt` (the bot's --out). A version not there
// yet is searched by a bot process of its own and kept.
class Solutions {
public:
    Solutions(std::filesystem::path dir, std::string program, std::string assets)
        : dir_(std::move(dir)), program_(std::move(program)), assets_(std::move(assets)) {}

    // Empty when the search found nothing (or nothing needs pressing).
    const std::vector<Press>& find(const RoomVersion& version);
    std::int32_t searched() const { return searched_; }

    static std::vector<Press> parse(const std::string& script);

private:
    std::filesystem::path dir_;
    std::string program_, assets_;
    std::map<std::string, std::vector<Press>> known_;
    std::int32_t searched_ = 0;
};

}  // namespace bot
