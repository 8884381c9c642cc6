/*
 * Sends form posts through curl's multi interface without blocking the calling thread. post queues
 * a transfer and returns; poll has to be called repeatedly to move the data and deliver the
 * replies. Each transfer lives in a list node that curl points into, from post until poll finishes
 * it or the destructor drops it. A handler receives the reply text, or an empty string after any
 * failure.
 */
#include "services/FormPoster.hpp"

#include <list>

#include "services/CurlLibrary.hpp"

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
    // Tested before appending, so the reply never grows beyond the limit.
    if (t.reply.size() + n > FormPoster::MAX_REPLY_BYTES) {
        t.overflow = true;
        return 0;  // ends the transfer with an error
    }
    t.reply.append(data, n);
    return n;
}

// Only values are escaped, so names must already be fit for a form. The fields a = "1 2" and b =
// "x&y" become "a=1%202&b=x%26y". A value that curl cannot escape is sent empty.
std::string encode(const CurlLibrary& curl, CURL* easy, const FormPoster::Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        char* v = curl.easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
        if (!body.empty()) body += '&';
        body += name + "=" + (v ? v : "");
        curl.free(v);
    }
    return body;
}

}  // namespace

struct FormPoster::Transfers {
    const CurlLibrary* curl = nullptr;  // with `multi`, made by the first post
    CURLM* multi = nullptr;
    std::list<Transfer> running;  // stable addresses: curl holds pointers into them
};

FormPoster::FormPoster() : transfers_(std::make_unique<Transfers>()) {}

// Unfinished transfers are dropped without calling their handlers. Each easy handle leaves the
// multi handle before its own clean-up, and the multi handle goes last.
FormPoster::~FormPoster() {
    if (!transfers_->multi) return;
    const CurlLibrary& curl = *transfers_->curl;
    for (Transfer& t : transfers_->running) {
        curl.multi_remove_handle(transfers_->multi, t.easy);
        curl.easy_cleanup(t.easy);
    }
    curl.multi_cleanup(transfers_->multi);
}

void FormPoster::post(const std::string& url, const Fields& fields, Handler done) {
    // While no multi handle exists, each post tries again to make one.
    if (!transfers_->multi && (transfers_->curl = CurlLibrary::get()))
        transfers_->multi = transfers_->curl->multi_init();
    CURL* easy = transfers_->multi ? transfers_->curl->easy_init() : nullptr;
    if (!easy) {
        // Here the handler runs inside post itself, not from a later poll.
        done({});
        return;
    }
    const CurlLibrary& curl = *transfers_->curl;
    Transfer& t = transfers_->running.emplace_back();
    t.easy = easy;
    t.done = std::move(done);
    // Must be complete before its address is passed on: curl does not copy CURLOPT_POSTFIELDS, so
    // the body may not change or move while the transfer runs.
    t.body = encode(curl, easy, fields);
    curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl.easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.c_str());
    curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.body.size()));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // HTTP statuses from 400 up become curl errors, so their pages are not delivered as replies.
    curl.easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // Timeouts by signal would interrupt the game's own thread.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Lets poll get from a finished handle back to its Transfer.
    curl.easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl.multi_add_handle(transfers_->multi, easy);
}

void FormPoster::poll() {
    // A running transfer implies that curl and multi exist, so both can be used below without a
    // check.
    if (transfers_->running.empty()) return;
    const CurlLibrary& curl = *transfers_->curl;
    int stillRunning = 0;
    curl.multi_perform(transfers_->multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl.multi_info_read(transfers_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Read before the handle is removed, since removal invalidates msg.
        const bool ok = msg->data.result == CURLE_OK && !t->overflow;
        curl.multi_remove_handle(transfers_->multi, t->easy);
        curl.easy_cleanup(t->easy);
        // The handler and the reply are moved out first, because remove_if destroys the Transfer
        // that t points to.
        Handler done = std::move(t->done);
        const std::string reply = ok ? std::move(t->reply) : std::string();
        transfers_->running.remove_if([t](const Transfer& r) { return &r == t; });
        // Last: a handler may post again.
        done(reply);
    }
}

std::size_t FormPoster::pending() const { return transfers_->running.size(); }

}  // namespace quorvex
