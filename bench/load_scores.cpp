// A load test of the score server on loopback: CLIENTS threads, each on its
// own keep-alive connection, send up to REQUESTS_PER_CLIENT fetches, then as
// many submissions, each phase stopping after PHASE_LIMIT_S at the latest.
// Prints requests per second, error rate and latency percentiles per phase.
//   load_scores [CLIENTS] [REQUESTS_PER_CLIENT]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.hpp"
#include "services/ScoreCipher.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using bench_support::LoopbackServer;

constexpr int DEFAULT_CLIENTS = 8;
constexpr int DEFAULT_REQUESTS_PER_CLIENT = 2000;
// Looked at only between requests, so one already sent may finish after the limit.
constexpr double PHASE_LIMIT_S = 20;

// One request of a phase: the client thread's number and the request's.
using Request = std::function<httplib::Result(httplib::Client&, int client, int request)>;

// Runs one phase to its end: starts the client threads, joins them, then merges their latencies
// and prints one line. All threads call the same request object at once, so it must not change
// shared state without protection.
void phase(const char* label, int port, int clients, int perClient, const Request& request) {
    // One list per client, all made before the first thread starts, so each thread appends to its
    // own without a lock and its reference stays valid.
    std::vector<std::vector<double>> latenciesMs(static_cast<std::size_t>(clients));
    std::atomic<long> errors{0};
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(PHASE_LIMIT_S);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // The client number is copied because the loop goes on changing it; the rest is captured
        // by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", port);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            auto& mine = latenciesMs[static_cast<std::size_t>(c)];
            for (int i = 0; i < perClient && Clock::now() < deadline; ++i) {
                const auto sent = Clock::now();
                const auto r = request(http, c, i);
                // Failed requests are timed too, so the error rate and the percentiles cover the
                // same set of requests.
                mine.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                if (!r || r->status != 200) ++errors;
            }
        });
    }
    for (auto& t : threads) t.join();
    // Taken after the last join, so the rate includes starting the threads and waiting for the
    // slowest client.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& l : latenciesMs) all.insert(all.end(), l.begin(), l.end());
    std::ranges::sort(all);
    // Needs the sorted list and rounds the position down: with 16000 samples, p99 reads index
    // 15839 and p50 index 7999.
    const auto at = [&](double q) {
        return all.empty() ? 0.0
                           : all[static_cast<std::size_t>(q * static_cast<double>(all.size() - 1))];
    };
    const double count = static_cast<double>(all.size());
    std::printf(
        "%-7s %2d clients %7zu requests %6.2f s %9.0f req/s  errors %.3f%%  "
        "p50 %.3f ms  p99 %.3f ms  max %.3f ms\n",
        label, clients, all.size(), seconds, count / seconds,
        count > 0 ? 100.0 * static_cast<double>(errors) / count : 0.0, at(0.5), at(0.99),
        all.empty() ? 0.0 : all.back());
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1, as are negative values.
    const int clients = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_CLIENTS;
    const int perClient = argc > 2 ? std::max(1, std::atoi(argv[2])) : DEFAULT_REQUESTS_PER_CLIENT;
    LoopbackServer loopback;
    // Fetches run first, while the table holds just its 1000 starting players. The ranks go 1, 11,
    // up to 991 and then start again, so each page lies within those players.
    phase("fetch", loopback.port, clients, perClient, [](httplib::Client& http, int, int i) {
        return http.Post("/php/retrieve_scores.php",
                         httplib::Params{{"game_name", "quorvex"},
                                         {"min_rank", std::to_string(i % 100 * 10 + 1)},
                                         {"time_based", "0"}});
    });
    // The cipher is per thread because all clients run this one function at the same time.
    phase("submit", loopback.port, clients, perClient, [&](httplib::Client& http, int c, int i) {
        // Each client its own names, each name better than the table's own.
        thread_local quorvex::ScoreCipher cipher;
        // With 2000 requests each, client 0 takes players 1000 to 2999 and client 1 takes 3000 to
        // 4999, so no two submissions share a name.
        const int player = LoopbackServer::TABLE_SIZE + c * perClient + i;
        // Scores cycle through 1 to 5000: player 4999 sends 5000 and player 5000 sends 1.
        const std::string plain =
            std::to_string(player % 5000 + 1) + "_quorvex_" + LoopbackServer::name(player);
        return http.Post("/php/submit_score.php",
                         httplib::Params{{"data_string", cipher.encryptString(cipher.arKey, plain)},
                                         {"time_based", "0"}});
    });
    return 0;
}
