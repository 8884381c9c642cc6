// The score server on loopback: requests per second for a fetch of ten lines
// and for a submission, one keep-alive connection per client thread, and how
// fast it turns away malformed and oversized posts.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <string>

#include "LoopbackServer.hpp"
#include "services/ScoreCipher.hpp"

namespace {

using Loopback = bench_support::LoopbackServer;
constexpr int TABLE_SIZE = Loopback::TABLE_SIZE;

// Built by the first caller while other threads wait, then shared by all benchmarks until exit, so
// players added by BM_Submit are still on the table in later runs.
Loopback& loopback() {
    static Loopback l;
    return l;
}

// Called before the timed loops, so starting the server and filling its table is not measured.
httplib::Client client() {
    httplib::Client c("127.0.0.1", loopback().port);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    return c;
}

void expectStatus(benchmark::State& state, const httplib::Result& r, int status) {
    // A request that failed in transport has no response, so that is tested before the status is
    // read.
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
        // Varies the page asked for: 1, 11, 21 and so on to 91, then 10, 20; after the first
        // request the rank stays within 10 to 100.
        rank = rank % 91 + 10;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Fetch)->Threads(1)->Threads(4)->UseRealTime();

void BM_Submit(benchmark::State& state) {
    auto c = client();
    quorvex::ScoreCipher cipher;
    // Thread 0 starts at 1000, just past the names already on the table, and thread 1 at 2000.
    int i = TABLE_SIZE * (state.thread_index() + 1);
    for (auto _ : state) {
        // The score stays within 1 to 5000; i = 1000 gives "1001_quorvex_pmmb".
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
        // Here 400 is the expected answer, and any other status marks the benchmark as failed.
        auto r = c.Post("/php/submit_score.php", httplib::Params{{"data_string", "%%%%%%%%%%%%"}});
        expectStatus(state, r, 400);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MalformedSubmit)->UseRealTime();

void BM_OversizedSubmit(benchmark::State& state) {
    auto c = client();
    // Already in form encoding and built once outside the loop: 12 bytes of key and 65536 of
    // value.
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
