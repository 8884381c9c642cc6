#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// The score server's command line: where it listens, where its table is,
// and which origins' pages may read its replies.
struct ServerOptions {
    static constexpr std::string_view DEFAULT_HOST = "127.0.0.1";
    static constexpr int DEFAULT_PORT = 8390;
    static constexpr std::string_view DB_FILE = "scores.sqlite";  // in the game's data folder

    std::string host{DEFAULT_HOST};
    int port = DEFAULT_PORT;  // 0: any free port
    std::filesystem::path db;
    std::vector<std::string> allowedOrigins;
    bool help = false;

    // Null with `error` set when the line is faulty.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args,
                                              std::string& error);
    static std::string usage();
};

}  // namespace quorvex
