#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quorvex {

// URL-encoded form posts that run while the game goes on: poll() once a
// frame moves every transfer along without waiting, and calls each one's
// handler on the frame it ends. No threads. A transfer that fails (no
// server, a timeout, a TLS or HTTP error, a reply over MAX_REPLY_BYTES)
// hands its handler an empty text, so a caller treats it like an empty
// reply. Peers are verified for TLS; only http and https are followed, and
// redirects are not.
class FormPoster {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using Handler = std::function<void(const std::string& reply)>;

    static constexpr long CONNECT_TIMEOUT_MS = 4000;
    static constexpr long TOTAL_TIMEOUT_MS = 10000;
    static constexpr std::size_t MAX_REPLY_BYTES = 64 * 1024;

    FormPoster();
    ~FormPoster();
    FormPoster(const FormPoster&) = delete;
    FormPoster& operator=(const FormPoster&) = delete;

    long connectTimeoutMs = CONNECT_TIMEOUT_MS;
    long totalTimeoutMs = TOTAL_TIMEOUT_MS;

    void post(const std::string& url, const Fields& fields, Handler done);
    void poll();
    std::size_t pending() const;

private:
    struct Transfers;
    std::unique_ptr<Transfers> transfers_;
};

}  // namespace quorvex
