#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "services/ScoreCipher.hpp"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace quorvex {

class ScoreTable;

// The online high-score service over HTTP: form posts to SUBMIT_PATH
// ("data_string", the encrypted "<score>_<game>_<name>") and RETRIEVE_PATH
// ("game_name", "min_rank") answered with "result=" and ten records
// "<rank>_<score>_<name>" joined by "|", an empty slot named "n". A refused
// or malformed request gets status 400, as does one that gives a field twice;
// a body over MAX_BODY_BYTES gets 413. A client that stops halfway holds one
// of WORKER_THREADS for at most READ_TIMEOUT, then is dropped.
// Each request writes one log line; none quotes what was posted. Requests
// are answered on several threads, so the log is its own, not the game's.
// A page in a browser may read the replies only when it comes from an origin
// given to allowOrigins(): its replies name that origin, and a preflight
// from it is answered for the methods and headers the game's client sends.
class ScoreServer {
public:
    static constexpr std::string_view SUBMIT_PATH = "/php/submit_score.php";
    static constexpr std::string_view RETRIEVE_PATH = "/php/retrieve_scores.php";
    static constexpr std::int32_t PAGE_LINES = 10;
    static constexpr std::int32_t MAX_RANK = 1000000;
    static constexpr std::size_t MAX_BODY_BYTES = 1024;
    static constexpr std::string_view EMPTY_SLOT = "n";
    static constexpr std::size_t WORKER_THREADS = 64;
    static constexpr std::chrono::seconds READ_TIMEOUT{2};
    static constexpr std::string_view CORS_METHODS = "POST";
    static constexpr std::string_view CORS_HEADERS = "Content-Type";
    static constexpr std::chrono::seconds PREFLIGHT_MAX_AGE{600};

    // Takes each log line; called for one line at a time.
    using LogLine = std::function<void(const std::string& line)>;
    static void writeToStandardError(const std::string& line);

    // The cipher's settings come from the table's settings, else the defaults.
    explicit ScoreServer(ScoreTable& table, LogLine log = writeToStandardError);
    ~ScoreServer();

    // The origins ("scheme://host[:port]") whose pages may read the replies;
    // none until called. Once, before serve().
    void allowOrigins(std::vector<std::string> origins);

    // The port bound on `host` (0 picks a free one), or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); false when it could not.
    bool serve();
    void stop();
    // Whether serve() is answering requests.
    bool running() const;

    // Decrypts, checks and stores one submission's data; false when refused.
    bool accept(std::string_view data);
    // The reply text of a page from `firstRank`.
    std::string pageText(std::int32_t firstRank) const;
    // The answers to a parsed post of each path: callable without a socket.
    void handleSubmit(const httplib::Request& req, httplib::Response& res);
    void handleRetrieve(const httplib::Request& req, httplib::Response& res);
    void handlePreflight(const httplib::Request& req, httplib::Response& res);

private:
    void route();
    void say(const std::string& line);
    bool allows(const std::string& origin) const;
    // Names an allowed origin in the reply to a request from it.
    void shareWith(const httplib::Request& req, httplib::Response& res) const;

    ScoreTable& table_;
    std::mutex logLock_;
    LogLine log_;
    ScoreCipher::Settings cipher_;
    std::vector<std::string> allowedOrigins_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace quorvex
