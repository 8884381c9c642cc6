/*
 * Encrypted scores are posted to a running server, and its replies, its table and its log are
 * checked against the rules for a valid submission. A plain text of score, game and name joined by
 * underscores is encrypted, posted, and then read back as a page of ten ranked lines. Each test
 * has a fresh server and table from the fixture. Some tests go round HTTP, filling the table
 * directly or calling the server's accept(), where only the ranking or the key matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "ScoreServer.hpp"
#include "ScoreTable.hpp"
#include "services/LoopbackScores.hpp"
#include "services/ScoreCipher.hpp"

namespace {

// Posts to the real server on loopback as any client could.
struct ScoreServerTest : testing::Test {
    // Must stay above the client, which takes its port: members are built in the order they are
    // declared.
    testing_support::LoopbackScores scores;
    httplib::Client http{"127.0.0.1", scores.port};
    quorvex::ScoreCipher cipher;

    // Encrypts with the cipher's default key, so the server can read it only while its own
    // settings hold the same key.
    httplib::Result submitPlain(const std::string& plain) {
        return http.Post("/php/submit_score.php",
                         httplib::Params{{"data_string", cipher.encryptString(cipher.arKey, plain)},
                                         {"time_based", "0"}});
    }
    // The rank is text so that tests can send values that are not numbers.
    httplib::Result retrieve(const std::string& game, const std::string& minRank) {
        return http.Post(
            "/php/retrieve_scores.php",
            httplib::Params{{"game_name", game}, {"min_rank", minRank}, {"time_based", "0"}});
    }
    // The whole reply body for ten ranks from minRank; the status is checked here, so callers
    // compare only text.
    std::string page(int minRank) {
        auto r = retrieve("quorvex", std::to_string(minRank));
        EXPECT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        return r->body;
    }
};

TEST_F(ScoreServerTest, KeepsTheBestScorePerName) {
    // A lower score later changes nothing, not even when bob reached 60.
    for (const char* plain : {"50_quorvex_bob", "60_quorvex_bob", "30_quorvex_amy",
                              "60_quorvex_cat", "40_quorvex_bob", "60_quorvex_bob"}) {
        // A score that does not beat the kept one is still answered with 200. Bob's second 60 must
        // not count as newly reached, or he would fall behind cat.
        auto r = submitPlain(plain);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << plain;
    }
    // Equal scores: who reached it first ranks higher.
    EXPECT_EQ(page(1),
              "result=1_60_bob|2_60_cat|3_30_amy|4_0_n|5_0_n|6_0_n|7_0_n|8_0_n|9_0_n|10_0_n");
}

TEST_F(ScoreServerTest, AnswersTenLinesFromAnyRank) {
    // Names a to y get 100 down to 76, so rank r holds 101 - r: rank 21 is u with 80. Only 25
    // ranks are filled, and the page from 21 is padded with 0_n from 26 on.
    for (int i = 0; i < 25; ++i)
        scores.table->submit("quorvex", std::string(1, static_cast<char>('a' + i)), 100 - i);
    EXPECT_EQ(page(1),
              "result=1_100_a|2_99_b|3_98_c|4_97_d|5_96_e|6_95_f|7_94_g|8_93_h|9_92_i|10_91_j");
    EXPECT_EQ(page(21),
              "result=21_80_u|22_79_v|23_78_w|24_77_x|25_76_y|26_0_n|27_0_n|28_0_n|"
              "29_0_n|30_0_n");
    // A page may start at any rank, not just 1, 11 or 21.
    EXPECT_EQ(page(7).substr(0, 15), "result=7_94_g|8");
}

struct Refused {
    const char* name;
    const char* plain;
};

// Inherits the fixture, so every case runs against its own empty table.
class RefusedSubmission : public ScoreServerTest, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedSubmission, IsRefusedAndStoresNothing) {
    auto r = submitPlain(GetParam().plain);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    // The table's page lists stored entries only; the 0_n padding appears in the HTTP reply, so
    // empty means nothing was kept.
    EXPECT_TRUE(scores.table->page("quorvex", 1, 10).empty());
}

// Several cases sit just past a limit: thirteen letters where twelve are kept, 1000000 where
// 999999 is, and zero. UnderscoreInName splits into four fields, 50, quorvex, bob and x, instead
// of three.
INSTANTIATE_TEST_SUITE_P(Plain, RefusedSubmission,
                         testing::Values(Refused{"AnotherGame", "50_othergame_bob"},
                                         Refused{"DigitInName", "50_quorvex_bob1"},
                                         Refused{"UnderscoreInName", "50_quorvex_bob_x"},
                                         Refused{"NameTooLong", "50_quorvex_abcdefghijklm"},
                                         Refused{"EmptyName", "50_quorvex_"},
                                         Refused{"ZeroScore", "0_quorvex_bob"},
                                         Refused{"ScoreTooHigh", "1000000_quorvex_bob"},
                                         Refused{"NegativeScore", "-5_quorvex_bob"},
                                         Refused{"ScoreNotANumber", "5x_quorvex_bob"},
                                         Refused{"TwoFields", "50_quorvex"}, Refused{"Empty", ""}),
                         [](const testing::TestParamInfo<Refused>& info) {
                             // Becomes part of the test's name, so it must be unique and free of
                             // spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(ScoreServerTest, NameOfTwelveLettersAndTopScoreAreKept) {
    auto r = submitPlain("999999_quorvex_abcdefghijkl");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // The 35 characters are 7 for "result=", 21 for the first entry, 5 for the second and 2 bars.
    EXPECT_EQ(page(1).substr(0, 35), "result=1_999999_abcdefghijkl|2_0_n|");
}

TEST_F(ScoreServerTest, RefusesMalformedAndOversizedPosts) {
    auto noData = http.Post("/php/submit_score.php", httplib::Params{{"time_based", "0"}});
    ASSERT_TRUE(noData);
    EXPECT_EQ(noData->status, 400);
    // Not an encryption of anything valid.
    auto garbage = http.Post("/php/submit_score.php", httplib::Params{{"data_string", "%%%"}});
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->status, 400);
    // 200 characters fit the body limit, so the refusal is 400 for the data itself; the 5012 bytes
    // below are refused as a body with 413.
    auto longData =
        http.Post("/php/submit_score.php", httplib::Params{{"data_string", std::string(200, 'A')}});
    ASSERT_TRUE(longData);
    EXPECT_EQ(longData->status, 400);
    auto oversized = http.Post("/php/submit_score.php", "data_string=" + std::string(5000, 'A'),
                               "application/x-www-form-urlencoded");
    ASSERT_TRUE(oversized);
    EXPECT_EQ(oversized->status, 413);
    // Zero, a negative, text, nothing, a fraction and a rank too large: the rank has to be a whole
    // number from 1 up to a limit.
    for (const char* rank : {"0", "-1", "x", "", "1.5", "1000001"}) {
        auto r = retrieve("quorvex", rank);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << rank;
    }
    auto otherGame = retrieve("othergame", "1");
    ASSERT_TRUE(otherGame);
    EXPECT_EQ(otherGame->status, 400);
    EXPECT_TRUE(scores.table->page("quorvex", 1, 10).empty());
}

TEST_F(ScoreServerTest, LogsNoSecret) {
    const std::string data = cipher.encryptString(cipher.arKey, "50_quorvex_bob");
    ASSERT_TRUE(submitPlain("50_quorvex_bob"));
    // One accepted and one refused post, so that the log lines of both outcomes are searched.
    ASSERT_TRUE(submitPlain("50_othergame_bob"));
    const auto log = scores.log();
    EXPECT_THAT(log, testing::Contains("submit: 50 for bob kept"));
    EXPECT_THAT(log, testing::Contains("submit refused: another game"));
    for (const std::string& line : log) {
        // Score and name may be logged, but neither the encrypted text nor the key.
        EXPECT_EQ(line.find(data), std::string::npos) << line;
        EXPECT_EQ(line.find(cipher.arKey), std::string::npos) << line;
    }
}

TEST_F(ScoreServerTest, CipherSettingsComeFromTheTable) {
    // Another key in the server's settings: the built-in one no longer decrypts.
    std::string error;
    // A file of its own beside the running server's, so the changed key does not touch the
    // fixture's table.
    auto table = quorvex::ScoreTable::open(scores.temp.path() / "keyed.sqlite", error);
    ASSERT_TRUE(table) << error;
    // Stored before the server below is built on this table.
    ASSERT_TRUE(table->setSetting(quorvex::ScoreCipher::KEY_KEY, "anotherkey"));
    quorvex::ScoreServer keyed(*table);
    quorvex::ScoreCipher ours;
    quorvex::ScoreCipher theirs({std::string(quorvex::ScoreCipher::PLAIN_ALPHABET_DEFAULT),
                                 std::string(quorvex::ScoreCipher::CIPHER_ALPHABET_DEFAULT),
                                 "anotherkey", 2.5f, 1.25f});
    // accept() is called directly, so no second HTTP server is needed. The same text is refused
    // under one key and taken under the other.
    EXPECT_FALSE(keyed.accept(ours.encryptString(ours.arKey, "50_quorvex_bob")));
    EXPECT_TRUE(keyed.accept(theirs.encryptString(theirs.arKey, "50_quorvex_bob")));
}

TEST_F(ScoreServerTest, TableOutlivesTheServer) {
    ASSERT_TRUE(submitPlain("50_quorvex_bob"));
    std::string error;
    // The file is opened a second time while the fixture's server still runs, so bob must have
    // reached it by the time the post was answered.
    auto reopened = quorvex::ScoreTable::open(scores.temp.path() / "scores.sqlite", error);
    ASSERT_TRUE(reopened) << error;
    const auto entries = reopened->page("quorvex", 1, 10);
    // Stops the test here if the table is empty, since the next line reads the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "bob");
}

}  // namespace
