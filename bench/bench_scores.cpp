// The score server on loopback: requests per second for a fetch of ten lines
// and for a submission, one keep-alive connection per client thread, and how
// fast it turns away malformed and oversized posts.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "ScoreServer.hpp"
#include "ScoreTable.hpp"
#include "services/ScoreCipher.hpp"

namespace {

constexpr int TABLE_SIZE = 1000;  // players already on the table

struct Loopback {
    std::filesystem::path dir;
    std::unique_ptr<quorvex::ScoreTable> table;
    std::unique_ptr<quorvex::ScoreServer> server;
    std::thread thread;
    int port = -1;

    Loopback() {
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
    ~Loopback() {
        server->stop();
        thread.join();
        std::filesystem::remove_all(dir);
    }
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

Loopback& loopback() {
    static Loopback l;
    return l;
}

httplib::Client client() {
    httplib::Client c("127.0.0.1", loopback().port);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    return c;
}

void expectStatus(benchmark::State& state, const httplib::Result& r, int status) {
    if (!r || r->status != status) state.SkipWithError("unexpected reply");
}

void BM_Fetch(benchmark::State& state) {
    auto c = client();
    int rank = 1;
    for (auto _ : state) {
        auto r =
            c.Post("/php/retrieve_scores.php", httplib::Params{{"game_name", "quorvex"},
                                                               {"min_rank", std::to_string(rank)},
                                                               {"time_based", "0"}});
        expectStatus(state, r, 200);
        rank = rank % 91 + 10;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Fetch)->Threads(1)->Threads(4)->UseRealTime();

void BM_Submit(benchmark::State& state) {
    auto c = client();
    quorvex::ScoreCipher cipher;
    int i = TABLE_SIZE * (state.thread_index() + 1);
    for (auto _ : state) {
        const std::string plain = std::to_string(i % 5000 + 1) + "_quorvex_" + Loopback::name(i);
        auto r = c.Post("/php/submit_score.php",
                        httplib::Params{{"data_string", cipher.encryptString(cipher.arKey, plain)},
                                        {"time_based", "0"}});
        expectStatus(state, r, 200);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Submit)->Threads(1)->Threads(4)->UseRealTime();

void BM_MalformedSubmit(benchmark::State& state) {
    auto c = client();
    for (auto _ : state) {
        auto r = c.Post("/php/submit_score.php", httplib::Params{{"data_string", "%%%%%%%%%%%%"}});
        expectStatus(state, r, 400);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MalformedSubmit)->UseRealTime();

void BM_OversizedSubmit(benchmark::State& state) {
    auto c = client();
    const std::string body = "data_string=" + std::string(64 * 1024, 'A');
    for (auto _ : state) {
        auto r = c.Post("/php/submit_score.php", body, "application/x-www-form-urlencoded");
        expectStatus(state, r, 413);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OversizedSubmit)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
