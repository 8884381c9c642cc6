// FormPoster in the browser: the page's own fetch carries the posts (a
// browser gives a program no sockets of its own). The same contract as the
// desktop's: the handler runs in poll() on the frame after the reply came,
// with an empty text for any failure. The browser does the TLS checks and
// follows no redirect across origins without the server's consent.
#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>
#include <list>

#include "services/FormPoster.hpp"

namespace quorvex {

namespace {

struct Transfer {
    emscripten_fetch_t* fetch = nullptr;
    std::string body;  // the browser reads the posted fields from here
    bool finished = false;
    std::string reply;
    FormPoster::Handler done;
};

// As a form's fields are encoded: everything but the unreserved characters
// as %XX.
std::string encode(const FormPoster::Fields& fields) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += name + "=";
        for (const unsigned char c : value) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                body += static_cast<char>(c);
            } else {
                body += '%';
                body += HEX[c >> 4];
                body += HEX[c & 15];
            }
        }
    }
    return body;
}

void finish(emscripten_fetch_t* fetch) {
    auto& t = *static_cast<Transfer*>(fetch->userData);
    const bool ok = fetch->status >= 200 && fetch->status < 300 &&
                    fetch->numBytes <= FormPoster::MAX_REPLY_BYTES;
    if (ok) t.reply.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    t.finished = true;
    t.fetch = nullptr;
    emscripten_fetch_close(fetch);
}

}  // namespace

struct FormPoster::Transfers {
    std::list<Transfer> running;  // stable addresses: the fetches hold pointers into them
};

FormPoster::FormPoster() : transfers_(std::make_unique<Transfers>()) {}

FormPoster::~FormPoster() {
    for (Transfer& t : transfers_->running)
        if (t.fetch) emscripten_fetch_close(t.fetch);  // abandons it: no callback follows
}

void FormPoster::post(const std::string& url, const Fields& fields, Handler done) {
    static const char* const HEADERS[] = {"Content-Type", "application/x-www-form-urlencoded",
                                          nullptr};
    Transfer& t = transfers_->running.emplace_back();
    t.done = std::move(done);
    t.body = encode(fields);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = HEADERS;
    attr.requestData = t.body.c_str();
    attr.requestDataSize = t.body.size();
    attr.timeoutMSecs = static_cast<unsigned long>(totalTimeoutMs);
    attr.userData = &t;
    attr.onsuccess = finish;
    attr.onerror = finish;
    t.fetch = emscripten_fetch(&attr, url.c_str());
    if (!t.fetch) t.finished = true;
}

void FormPoster::poll() {
    for (auto it = transfers_->running.begin(); it != transfers_->running.end();) {
        if (!it->finished) {
            ++it;
            continue;
        }
        Handler done = std::move(it->done);
        const std::string reply = std::move(it->reply);
        it = transfers_->running.erase(it);
        // Last: a handler may post again.
        done(reply);
    }
}

std::size_t FormPoster::pending() const { return transfers_->running.size(); }

}  // namespace quorvex
