#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace quorvex {

// The values outside services issue for the game (identifiers, keys, web
// addresses), read from a small text file of "key = value" lines in the
// platform's configuration folder; a value missing there is the caller's
// built-in default. Blank lines and lines starting with '#' are skipped.
class ServiceConfig {
public:
    static constexpr std::string_view FILE_NAME = "services.conf";

    // $XDG_CONFIG_HOME/quorvex/services.conf, else $HOME/.config/quorvex/...
    static std::filesystem::path defaultFile();
    // Replaces the values read before. A missing file leaves every default;
    // a line without '=' is named in the log and skipped.
    static void load(const std::filesystem::path& file);
    static std::string get(std::string_view key, std::string_view defaultValue);
    static void clear();
};

}  // namespace quorvex
