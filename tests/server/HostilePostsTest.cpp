// The score server as a hostile client meets it: every post it should not
// take gets a clear error or is dropped, the server goes on answering
// others, and the table holds nothing but what players could submit.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "services/LoopbackScores.hpp"
#include "services/ScoreCipher.hpp"

namespace {

constexpr const char* FORM = "application/x-www-form-urlencoded";
constexpr const char* SUBMIT = "/php/submit_score.php";

// A connection that writes what it is told and nothing more.
class RawClient {
public:
    explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<std::uint16_t>(port));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool send(const std::string& text) {
        return connected_ && ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) ==
                                 static_cast<ssize_t>(text.size());
    }
    // Whether the server has closed its end (or answered) within `ms`.
    bool heardWithin(int ms) {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }

    // The first bytes the server sent back.
    std::string received() {
        char head[64] = {};
        const ssize_t n = ::recv(fd_, head, sizeof head, 0);
        return n > 0 ? std::string(head, static_cast<std::size_t>(n)) : std::string();
    }

private:
    int fd_;
    bool connected_ = false;
};

struct HostilePostsTest : testing::Test {
    testing_support::LoopbackScores scores;
    httplib::Client http{"127.0.0.1", scores.port};
    quorvex::ScoreCipher cipher;

    std::string encrypted(const std::string& plain) {
        return cipher.encryptString(cipher.arKey, plain);
    }
    int status(const httplib::Result& r) { return r ? r->status : -1; }
    void expectTableEmpty() { EXPECT_TRUE(scores.table->page("quorvex", 1, 10).empty()); }
};

struct Hostile {
    const char* name;
    const char* plain;
};

class HostileSubmission : public HostilePostsTest, public testing::WithParamInterface<Hostile> {};

TEST_P(HostileSubmission, IsRefusedAndStoresNothing) {
    auto r = http.Post(SUBMIT, httplib::Params{{"data_string", encrypted(GetParam().plain)}});
    EXPECT_EQ(status(r), 400);
    expectTableEmpty();
}

// Names outside the letters, in characters the cipher can carry, and scores
// beyond 32 bits.
INSTANTIATE_TEST_SUITE_P(Plain, HostileSubmission,
                         testing::Values(Hostile{"StarInName", "50_quorvex_b*b"},
                                         Hostile{"DotInName", "50_quorvex_b.b"},
                                         Hostile{"DashInName", "50_quorvex_-bob"},
                                         Hostile{"BangInName", "50_quorvex_bob!"},
                                         Hostile{"ScoreAboveInt32", "2147483648_quorvex_bob"},
                                         Hostile{"ScoreWrapsToSmall", "4294967346_quorvex_bob"},
                                         Hostile{"ScoreBelowInt32", "-2147483649_quorvex_bob"}),
                         [](const testing::TestParamInfo<Hostile>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HostilePostsTest, InvalidCipherTextIsRefused) {
    // Bytes outside the cipher's alphabet, upper and lower case, and the
    // right length for a valid post.
    for (const std::string& data :
         {std::string("\xff\xfe\x80\x01", 4), std::string("abcdefghijklmnop"), std::string(14, '~'),
          std::string("50_quorvex_bob")}) {
        auto r = http.Post(SUBMIT, httplib::Params{{"data_string", data}});
        EXPECT_EQ(status(r), 400);
    }
    expectTableEmpty();
}

TEST_F(HostilePostsTest, RepeatedFieldsAreRefused) {
    const std::string body = "data_string=" + encrypted("50_quorvex_bob") +
                             "&data_string=" + encrypted("60_quorvex_amy");
    EXPECT_EQ(status(http.Post(SUBMIT, body, FORM)), 400);
    EXPECT_EQ(status(http.Post("/php/retrieve_scores.php",
                               "game_name=quorvex&min_rank=1&min_rank=11", FORM)),
              400);
    expectTableEmpty();
}

TEST_F(HostilePostsTest, WrongContentTypesAreRefused) {
    const std::string body = "data_string=" + encrypted("50_quorvex_bob");
    for (const char* type : {"text/plain", "application/json", "multipart/form-data; boundary=x"})
        EXPECT_EQ(status(http.Post(SUBMIT, body, type)), 400) << type;
    expectTableEmpty();
}

TEST_F(HostilePostsTest, OversizedBodiesAreRefusedWhateverTheFraming) {
    const std::string big = "data_string=" + std::string(64 * 1024, 'A');
    EXPECT_EQ(status(http.Post(SUBMIT, big, FORM)), 413);
    // Chunked, with no length given ahead.
    RawClient chunked(scores.port);
    std::string post =
        "POST /php/submit_score.php HTTP/1.1\r\nHost: x\r\nContent-Type: " + std::string(FORM) +
        "\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 16; ++i) post += "1000\r\n" + std::string(0x1000, 'A') + "\r\n";
    post += "0\r\n\r\n";
    ASSERT_TRUE(chunked.send(post));
    ASSERT_TRUE(chunked.heardWithin(5000));
    EXPECT_EQ(chunked.received().substr(0, 12), "HTTP/1.1 413");
    expectTableEmpty();
}

TEST_F(HostilePostsTest, StalledClientsHoldNoOneElse) {
    // More clients than a server of one worker a core has, each sending half
    // a request and stopping.
    std::vector<std::unique_ptr<RawClient>> stalled;
    for (int i = 0; i < 48; ++i) {
        stalled.push_back(std::make_unique<RawClient>(scores.port));
        ASSERT_TRUE(stalled.back()->send("POST /php/retrieve_scores.php HTTP/1.1\r\nHost: x\r\n"));
    }
    // Answered within the client's own read timeout: not queued behind them.
    auto r = http.Post("/php/retrieve_scores.php", "game_name=quorvex&min_rank=1", FORM);
    EXPECT_EQ(status(r), 200);
    // Each is dropped in the end.
    EXPECT_TRUE(stalled.back()->heardWithin(15000));
}

}  // namespace
