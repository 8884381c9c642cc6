/*
 * Answers form posts over HTTP: one path stores an encrypted score, the other returns a page of
 * the table as text. httplib's workers call the handlers, which check the fields, hand the work to
 * accept() or pageText(), and turn a failure into a 400 through refuse(); the reason goes to the
 * log, not to the client. The workers share the table, which has its own lock, the log, guarded by
 * logLock_, and the origin list, which they only read. The order of calls is allowOrigins() if
 * browsers need access, then bind(), then serve(), which blocks until stop().
 */
#include "ScoreServer.hpp"

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "ScoreTable.hpp"
#include "Submission.hpp"
#include "engine/Text.hpp"

namespace quorvex {

namespace {

constexpr const char* TEXT = "text/plain";

void refuse(httplib::Response& res) {
    res.status = 400;
    res.set_content("refused", TEXT);
}

// The field's value when the request gives it exactly once.
std::optional<std::string> onlyValue(const httplib::Request& req, const char* key) {
    // get_param_value alone would return the first of several values, and an empty text for none,
    // hiding both cases.
    if (req.get_param_value_count(key) != 1) return std::nullopt;
    return req.get_param_value(key);
}

}  // namespace

void ScoreServer::writeToStandardError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Members are initialised in the order the class declares them, so table_, logLock_ and log_ are
// ready if reading the cipher's settings calls say().
ScoreServer::ScoreServer(ScoreTable& table, LogLine log)
    : table_(table),
      log_(std::move(log)),
      cipher_(ScoreCipher::read(
          [&table](std::string_view key, std::string_view fallback) {
              return table.setting(key, fallback);
          },
          [this](std::string line) { say(line); })),
      http_(std::make_unique<httplib::Server>()) {
    http_->set_payload_max_length(MAX_BODY_BYTES);
    // Each connection holds a worker while it is read: enough of them, and a
    // short wait, that clients stalling halfway keep no one else waiting.
    http_->new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
    http_->set_read_timeout(READ_TIMEOUT.count(), 0);
    http_->set_keep_alive_timeout(READ_TIMEOUT.count());
    // A reply's head and body leave in separate writes: without this each
    // waits on the client's delayed acknowledgement, tens of milliseconds.
    http_->set_tcp_nodelay(true);
    route();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the full
// type to delete it.
ScoreServer::~ScoreServer() = default;

void ScoreServer::say(const std::string& line) {
    // log_ runs with the lock held, so a LogLine must not call accept() or a handler of this
    // server: their logging would wait on itself.
    std::lock_guard guard(logLock_);
    log_(line);
}

int ScoreServer::bind(const std::string& host, int port) {
    // httplib gives the chosen port here but a plain bool below, so both are brought to one form:
    // a port, or -1.
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool ScoreServer::serve() { return http_->listen_after_bind(); }

void ScoreServer::stop() { http_->stop(); }

bool ScoreServer::running() const { return http_->is_running(); }

bool ScoreServer::accept(std::string_view data) {
    // Tested before decrypting, so that oversized input costs no cipher work. The limit comes to 6
    // + 1 + 7 + 1 + 12 = 27 characters.
    if (data.empty() || data.size() > Submission::MAX_DATA_CHARACTERS) {
        say("submit refused: no data or too long");
        return false;
    }
    // A cipher of its own: requests are answered on several threads at once.
    ScoreCipher cipher(cipher_);
    // The Submission holds its own copy of the name, so it stays valid once the decrypted text is
    // gone.
    const auto checked = Submission::check(cipher.decryptString(cipher.arKey, data));
    if (const auto* why = std::get_if<std::string>(&checked)) {
        say("submit refused: " + *why);
        return false;
    }
    const auto& s = std::get<Submission>(checked);
    const bool kept = table_.submit(Submission::GAME_NAME, s.name, s.score);
    say("submit: " + std::to_string(s.score) + " for " + s.name +
        (kept ? " kept" : " below the best kept"));
    // A valid score that does not beat the stored one is still accepted, so its client is answered
    // "ok" too.
    return true;
}

// The page has ten records even past the end of the table. From rank 11 with two entries left,
// they take ranks 11 and 12, and the loop fills 13 to 20 as "13_0_n" and so on.
std::string ScoreServer::pageText(std::int32_t firstRank) const {
    const auto entries = table_.page(Submission::GAME_NAME, firstRank, PAGE_LINES);
    std::string text = "result=";
    for (std::int32_t i = 0; i < PAGE_LINES; ++i) {
        if (i > 0) text += '|';
        const auto at = static_cast<std::size_t>(i);
        if (at < entries.size()) {
            text += std::to_string(entries[at].rank) + "_" + std::to_string(entries[at].score) +
                    "_" + entries[at].name;
        } else {
            text += std::to_string(firstRank + i) + "_0_" + std::string(EMPTY_SLOT);
        }
    }
    return text;
}

void ScoreServer::handleSubmit(const httplib::Request& req, httplib::Response& res) {
    const auto data = onlyValue(req, "data_string");
    if (!data) {
        say("submit refused: no data or more than one");
        return refuse(res);
    }
    if (!accept(*data)) return refuse(res);
    res.set_content("ok", TEXT);
}

void ScoreServer::handleRetrieve(const httplib::Request& req, httplib::Response& res) {
    const auto game = onlyValue(req, "game_name");
    const auto first = onlyValue(req, "min_rank");
    if (!game || !first) {
        say("retrieve refused: a field missing or given twice");
        return refuse(res);
    }
    if (*game != Submission::GAME_NAME) {
        say("retrieve refused: another game");
        return refuse(res);
    }
    const auto rank = engine::parseNumber<std::int32_t>(*first);
    // The upper bound also keeps firstRank + i in pageText() far from overflow: its largest value
    // is 1000009.
    if (!rank || *rank < 1 || *rank > MAX_RANK) {
        say("retrieve refused: a first rank out of range");
        return refuse(res);
    }
    say("retrieve: from rank " + std::to_string(*rank));
    res.set_content(pageText(*rank), TEXT);
}

void ScoreServer::allowOrigins(std::vector<std::string> origins) {
    allowedOrigins_ = std::move(origins);
    if (allowedOrigins_.empty()) return;
    // httplib runs this hook after the handler and before the reply is sent, so refusals and
    // preflights pass through shareWith() as well.
    http_->set_post_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { shareWith(req, res); });
    for (const std::string_view path : {SUBMIT_PATH, RETRIEVE_PATH})
        http_->Options(std::string(path),
                       [this](const httplib::Request& req, httplib::Response& res) {
                           handlePreflight(req, res);
                       });
}

bool ScoreServer::allows(const std::string& origin) const {
    // Whole strings are compared: scheme, port and letter case must match the listed text.
    return std::ranges::find(allowedOrigins_, origin) != allowedOrigins_.end();
}

void ScoreServer::shareWith(const httplib::Request& req, httplib::Response& res) const {
    // Caches must not hand one origin's reply to another.
    res.set_header("Vary", "Origin");
    const std::string origin = req.get_header_value("Origin");
    if (allows(origin)) res.set_header("Access-Control-Allow-Origin", origin);
}

void ScoreServer::handlePreflight(const httplib::Request& req, httplib::Response& res) {
    if (!allows(req.get_header_value("Origin"))) {
        say("preflight refused: origin not allowed");
        res.status = 403;
        return;
    }
    say("preflight: from an allowed origin");
    // The origin header is left to shareWith(), which runs afterwards; without it a browser would
    // reject this preflight.
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", std::string(CORS_METHODS));
    res.set_header("Access-Control-Allow-Headers", std::string(CORS_HEADERS));
    res.set_header("Access-Control-Max-Age", std::to_string(PREFLIGHT_MAX_AGE.count()));
}

void ScoreServer::route() {
    http_->Post(
        std::string(SUBMIT_PATH),
        [this](const httplib::Request& req, httplib::Response& res) { handleSubmit(req, res); });
    http_->Post(
        std::string(RETRIEVE_PATH),
        [this](const httplib::Request& req, httplib::Response& res) { handleRetrieve(req, res); });
}

}  // namespace quorvex
