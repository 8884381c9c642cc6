#pragma once
// The score server on a free loopback port with a table of TABLE_SIZE
// players, in a folder of its own removed when it goes.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "ScoreServer.hpp"
#include "ScoreTable.hpp"

namespace bench_support {

struct LoopbackServer {
    static constexpr int TABLE_SIZE = 1000;  // players already on the table

    std::filesystem::path dir;
    std::unique_ptr<quorvex::ScoreTable> table;
    std::unique_ptr<quorvex::ScoreServer> server;
    std::thread thread;
    int port = -1;

    LoopbackServer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-bench-XXXXXX");
        dir = ::mkdtemp(pattern.data());
        std::string error;
        table = quorvex::ScoreTable::open(dir / "scores.sqlite", error);
        for (int i = 0; i < TABLE_SIZE; ++i) table->submit("quorvex", name(i), i + 1);
        server = std::make_unique<quorvex::ScoreServer>(*table, [](const std::string&) {});
        port = server->bind("127.0.0.1", 0);
        thread = std::thread([this] { server->serve(); });
        while (!server->running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        server->stop();
        thread.join();
        std::filesystem::remove_all(dir);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // A distinct lower-case name for every whole number.
    static std::string name(int i) {
        std::string n = "p";
        do {
            n += static_cast<char>('a' + i % 26);
            i /= 26;
        } while (i > 0);
        return n;
    }
};

}  // namespace bench_support
