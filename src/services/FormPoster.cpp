#include "services/FormPoster.hpp"

#include <curl/curl.h>

#include <list>

namespace quorvex {

namespace {

struct Transfer {
    CURL* easy = nullptr;
    std::string body;  // curl reads the posted fields from here while it runs
    std::string reply;
    bool overflow = false;
    FormPoster::Handler done;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.reply.size() + n > FormPoster::MAX_REPLY_BYTES) {
        t.overflow = true;
        return 0;  // ends the transfer with an error
    }
    t.reply.append(data, n);
    return n;
}

std::string encode(CURL* easy, const FormPoster::Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        char* v = curl_easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
        if (!body.empty()) body += '&';
        body += name + "=" + (v ? v : "");
        curl_free(v);
    }
    return body;
}

}  // namespace

struct FormPoster::Transfers {
    CURLM* multi = nullptr;
    std::list<Transfer> running;  // stable addresses: curl holds pointers into them
};

FormPoster::FormPoster() : transfers_(std::make_unique<Transfers>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    transfers_->multi = curl_multi_init();
}

FormPoster::~FormPoster() {
    for (Transfer& t : transfers_->running) {
        curl_multi_remove_handle(transfers_->multi, t.easy);
        curl_easy_cleanup(t.easy);
    }
    curl_multi_cleanup(transfers_->multi);
    curl_global_cleanup();
}

void FormPoster::post(const std::string& url, const Fields& fields, Handler done) {
    CURL* easy = transfers_->multi ? curl_easy_init() : nullptr;
    if (!easy) {
        done({});
        return;
    }
    Transfer& t = transfers_->running.emplace_back();
    t.easy = easy;
    t.done = std::move(done);
    t.body = encode(easy, fields);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.body.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // Timeouts by signal would interrupt the game's own thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_multi_add_handle(transfers_->multi, easy);
}

void FormPoster::poll() {
    if (transfers_->running.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(transfers_->multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(transfers_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        const bool ok = msg->data.result == CURLE_OK && !t->overflow;
        curl_multi_remove_handle(transfers_->multi, t->easy);
        curl_easy_cleanup(t->easy);
        Handler done = std::move(t->done);
        const std::string reply = ok ? std::move(t->reply) : std::string();
        transfers_->running.remove_if([t](const Transfer& r) { return &r == t; });
        // Last: a handler may post again.
        done(reply);
    }
}

std::size_t FormPoster::pending() const { return transfers_->running.size(); }

}  // namespace quorvex
