#pragma once
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ScoreServer.hpp"
#include "ScoreTable.hpp"
#include "TempDir.hpp"

namespace testing_support {

// The real score server on a free loopback port, with its table in a
// folder of its own, serving from a thread of the test until it goes.
class LoopbackScores {
public:
    // `origins`: whose pages may read the replies.
    explicit LoopbackScores(std::vector<std::string> origins = {}) {
        std::string error;
        table = quorvex::ScoreTable::open(temp.path() / "scores.sqlite", error);
        EXPECT_TRUE(table) << error;
        server = std::make_unique<quorvex::ScoreServer>(*table, [this](const std::string& line) {
            std::lock_guard guard(logLock);
            logLines.push_back(line);
        });
        server->allowOrigins(std::move(origins));
        port = server->bind("127.0.0.1", 0);
        EXPECT_GT(port, 0);
        thread = std::thread([this] { server->serve(); });
        while (!server->running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackScores() {
        server->stop();
        thread.join();
    }
    LoopbackScores(const LoopbackScores&) = delete;
    LoopbackScores& operator=(const LoopbackScores&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
    // The server's log so far.
    std::vector<std::string> log() {
        std::lock_guard guard(logLock);
        return logLines;
    }

    const TempDir temp{"quorvex-scores"};
    std::unique_ptr<quorvex::ScoreTable> table;
    std::unique_ptr<quorvex::ScoreServer> server;
    int port = -1;

private:
    std::thread thread;
    std::mutex logLock;
    std::vector<std::string> logLines;
};

// A server on a free loopback port that answers every post to `path` with
// `reply` only after `delay`: a slow or stuck score server.
class SlowServer {
public:
    SlowServer(const std::string& path, std::chrono::milliseconds delay, std::string reply) {
        http.Post(path, [delay, reply](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(delay);
            res.set_content(reply, "text/plain");
        });
        // One request a connection: stopping never waits on an idle client.
        http.set_keep_alive_max_count(1);
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SlowServer() {
        http.stop();
        thread.join();
    }
    SlowServer(const SlowServer&) = delete;
    SlowServer& operator=(const SlowServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    httplib::Server http;
    int port = -1;
    std::thread thread;
};

// A server on a free loopback port that takes connections and never answers:
// the kernel completes each handshake and keeps what is sent, nothing reads it.
class SilentServer {
public:
    SilentServer() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&at), length), 0);
        EXPECT_EQ(::listen(fd_, 16), 0);
        EXPECT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &length), 0);
        port_ = ntohs(at.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_;
    int port_ = -1;
};

// Runs `frame` until `done` holds or `seconds` of wall time have passed;
// whether it came to hold.
inline bool framesUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                        double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
