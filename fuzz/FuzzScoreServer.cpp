// The score server's answers to any post, without a socket: the first byte
// picks the path, the rest is the form body as the server would parse it.
// The table is checked after each post: it holds nothing a player could not
// have submitted.
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "ScoreServer.hpp"
#include "ScoreTable.hpp"
#include "Submission.hpp"

namespace fs = std::filesystem;

namespace {

struct Loaded {
    fs::path dir =
        fs::temp_directory_path() / ("quorvex-fuzz-scores-" + std::to_string(::getpid()));
    std::unique_ptr<quorvex::ScoreTable> table;
    std::unique_ptr<quorvex::ScoreServer> server;
    Loaded() {
        fs::create_directories(dir);
        std::string error;
        table = quorvex::ScoreTable::open(dir / "scores.sqlite", error);
        if (!table) __builtin_trap();
        server = std::make_unique<quorvex::ScoreServer>(*table, [](const std::string&) {});
    }
    ~Loaded() {
        server.reset();
        table.reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

bool storable(const quorvex::ScoreTable::Entry& e) {
    return e.score >= 1 && e.score <= quorvex::Submission::MAX_SCORE && !e.name.empty() &&
           e.name.size() <= quorvex::Submission::MAX_NAME_CHARACTERS &&
           std::ranges::all_of(e.name, [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Loaded loaded;
    if (size == 0) return 0;
    httplib::Request req;
    req.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    httplib::detail::parse_query_text(req.body, req.params);
    httplib::Response res;
    if (data[0] & 1) {
        loaded.server->handleSubmit(req, res);
    } else {
        loaded.server->handleRetrieve(req, res);
    }
    if (res.status != -1 && res.status != 400) __builtin_trap();
    for (const auto& e : loaded.table->page(quorvex::Submission::GAME_NAME, 1, 20))
        if (!storable(e)) __builtin_trap();
    return 0;
}
