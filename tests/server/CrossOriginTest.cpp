/*
 * Posts and preflights go over loopback to a score server started with a list of allowed origins,
 * and the reply headers show what a browser would let a page read. Each test builds its own
 * server, so the allowed list differs from test to test. Two helpers send the requests with a
 * chosen origin; their result is false when no reply came, so it is asserted before the status or
 * headers are read.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "services/LoopbackScores.hpp"

namespace {

// An origin is scheme, host and port with no path or closing slash. The refused cases below each
// change one part of this.
constexpr const char* PAGE = "http://127.0.0.1:8069";

httplib::Result retrieveFrom(httplib::Client& http, const std::string& origin) {
    httplib::Headers headers;
    // An empty origin sends no header at all, which is different from sending an empty one.
    if (!origin.empty()) headers.emplace("Origin", origin);
    return http.Post("/php/retrieve_scores.php", headers,
                     httplib::Params{{"game_name", "quorvex"}, {"min_rank", "1"}});
}

// The question a browser puts ahead of a cross-origin POST: may this origin use this method and
// this header?
httplib::Result preflightFrom(httplib::Client& http, const std::string& path,
                              const std::string& origin) {
    return http.Options(path, httplib::Headers{{"Origin", origin},
                                               {"Access-Control-Request-Method", "POST"},
                                               {"Access-Control-Request-Headers", "content-type"}});
}

struct Reader {
    const char* name;
    const char* origin;
    // Whether the reply should name the origin back.
    bool shared;
};

class CrossOriginRead : public testing::TestWithParam<Reader> {};

// Only the allowed origin, exactly, is named back; every reply varies by origin.
TEST_P(CrossOriginRead, NamesOnlyAnAllowedOrigin) {
    // With two origins allowed, the server has to name the one that asked; always naming the first
    // would fail.
    testing_support::LoopbackScores scores({PAGE, "https://games.example.org"});
    httplib::Client http("127.0.0.1", scores.port);
    const auto r = retrieveFrom(http, GetParam().origin);
    ASSERT_TRUE(r);
    // Refused origins get the scores too: withholding them from the page is the browser's part,
    // done when the header is absent.
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body.substr(0, 7), "result=");
    // Keeps a cache from handing a reply made for one origin to another.
    EXPECT_EQ(r->get_header_value("Vary"), "Origin");
    // An absent header reads as an empty string, so "" stands for not named.
    EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"),
              GetParam().shared ? GetParam().origin : "");
    EXPECT_FALSE(r->has_header("Access-Control-Allow-Credentials"));
}

// Near misses show the comparison is on the whole string: port 806 is the page's 8069 without its
// last digit, and would pass a prefix test.
INSTANTIATE_TEST_SUITE_P(
    Origins, CrossOriginRead,
    testing::Values(Reader{"ThePage", PAGE, true},
                    Reader{"TheOtherAllowed", "https://games.example.org", true},
                    Reader{"AnotherSite", "https://elsewhere.example", false},
                    Reader{"AnotherPortOfTheSameHost", "http://127.0.0.1:8070", false},
                    Reader{"APrefixOfTheAllowed", "http://127.0.0.1:806", false},
                    Reader{"AnotherScheme", "https://127.0.0.1:8069", false},
                    Reader{"AFileOrSandboxedPage", "null", false},
                    Reader{"NoOriginAtAll", "", false}),
    [](const testing::TestParamInfo<Reader>& info) { return std::string(info.param.name); });

TEST(CrossOrigin, RefusedAndOversizedPostsStillNameTheOrigin) {
    // The page must be able to read a refusal too, or it sees a network fault.
    testing_support::LoopbackScores scores({PAGE});
    httplib::Client http("127.0.0.1", scores.port);
    const httplib::Headers from{{"Origin", PAGE}};
    const auto refused =
        http.Post("/php/submit_score.php", from, httplib::Params{{"data_string", "%%%"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(refused->get_header_value("Access-Control-Allow-Origin"), PAGE);
    // The body is 12 + 5000 = 5012 bytes, refused for its size with 413 where the bad data above
    // gets 400.
    const auto oversized =
        http.Post("/php/submit_score.php", from, "data_string=" + std::string(5000, 'A'),
                  "application/x-www-form-urlencoded");
    ASSERT_TRUE(oversized);
    EXPECT_EQ(oversized->status, 413);
    EXPECT_EQ(oversized->get_header_value("Access-Control-Allow-Origin"), PAGE);
}

TEST(CrossOrigin, PreflightIsAnsweredForTheClientsPostFromAnAllowedOriginOnly) {
    testing_support::LoopbackScores scores({PAGE});
    httplib::Client http("127.0.0.1", scores.port);
    for (const char* path : {"/php/submit_score.php", "/php/retrieve_scores.php"}) {
        const auto allowed = preflightFrom(http, path, PAGE);
        ASSERT_TRUE(allowed);
        EXPECT_EQ(allowed->status, 204) << path;
        EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), PAGE);
        EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Methods"), "POST");
        EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
        // In seconds: a browser may reuse the answer for ten minutes.
        EXPECT_EQ(allowed->get_header_value("Access-Control-Max-Age"), "600");
        EXPECT_EQ(allowed->get_header_value("Vary"), "Origin");

        const auto other = preflightFrom(http, path, "https://elsewhere.example");
        ASSERT_TRUE(other);
        EXPECT_EQ(other->status, 403) << path;
        EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
        EXPECT_FALSE(other->has_header("Access-Control-Allow-Methods"));
    }
    // Asking about the submit path must not store a score.
    EXPECT_TRUE(scores.table->page("quorvex", 1, 10).empty());
}

TEST(CrossOrigin, NoOriginIsAllowedUnlessGiven) {
    // Built without a list, the server allows no origin.
    testing_support::LoopbackScores scores;
    httplib::Client http("127.0.0.1", scores.port);
    const auto r = retrieveFrom(http, PAGE);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin"));
    const auto preflight = preflightFrom(http, "/php/retrieve_scores.php", PAGE);
    ASSERT_TRUE(preflight);
    // Any status but 204 will do; what matters is that the preflight is not granted.
    EXPECT_NE(preflight->status, 204);
    EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));
}

}  // namespace
