/*
 * Runs the game's high score client inside a headless scene against servers on loopback. Most
 * cases use the real score server with its own table; others point the client's address at a slow,
 * silent or odd server to see what a bad reply does to the page shown. Requests finish while scene
 * frames run, so a case starts one and then drives frames until a flag or the pending count
 * changes. The settings store keeps the last score submitted, which decides whether a new one is
 * sent.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Settings.hpp"
#include "scenes/SceneFixture.hpp"
#include "services/HighScore.hpp"
#include "services/LoopbackScores.hpp"

namespace {

using quorvex::HighScore;
using testing_support::framesUntil;

// The game's client in a headless scene against the real server on loopback.
struct HighScoreClient : testing_support::SceneFixture {
    testing_support::LoopbackScores scores;
    const testing_support::TempDir data{"quorvex-client"};
    HighScore* client = nullptr;

    // The client is created last, when the settings store is open and the override already names
    // this case's server.
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(engine::Settings::open(data.path()));
        HighScore::serverOverride = scores.url();
        client = &HighScore::ensure();
    }
    void TearDown() override {
        // The override is static; left set, it would send a later client to a server that has
        // gone.
        HighScore::serverOverride.reset();
        SceneFixture::TearDown();
    }
    // Keeps running scene frames until the flag rises, and returns false after ten seconds of wall
    // time.
    bool loaded() {
        return framesUntil([this] { frame(); }, [this] { return client->isLoaded; });
    }
    bool submitted() {
        return framesUntil([this] { frame(); }, [this] { return client->isSubmitted; });
    }
    std::vector<std::pair<std::string, int>> fetched() const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& s : client->highScores) out.emplace_back(s.userName, s.rank);
        return out;
    }
};

TEST_F(HighScoreClient, SubmitsAndFetchesTheFirstPage) {
    client->Submit("Bob", 50, 0);
    ASSERT_TRUE(submitted());
    client->Submit("AMY", 70, 0);  // above the last one sent
    ASSERT_TRUE(submitted());
    client->LoadHighScores(1);
    ASSERT_TRUE(loaded());
    ASSERT_EQ(client->highScores.size(), 2u);
    EXPECT_EQ(client->highScores[0].userName, "amy");
    EXPECT_EQ(client->highScores[0].value, 70);
    EXPECT_EQ(client->highScores[0].rank, 1);
    EXPECT_EQ(client->highScores[1].userName, "bob");
    EXPECT_EQ(client->highScores[1].value, 50);
    EXPECT_EQ(client->highScores[1].rank, 2);
}

TEST_F(HighScoreClient, FetchesALaterPage) {
    // The names a to y get the scores 100 down to 76. Rank 21 is therefore i = 20, which is "u"
    // with 100 - 20 = 80.
    for (int i = 0; i < 25; ++i)
        scores.table->submit("quorvex", std::string(1, static_cast<char>('a' + i)), 100 - i);
    client->LoadHighScores(21);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(fetched(), (std::vector<std::pair<std::string, int>>{
                             {"u", 21}, {"v", 22}, {"w", 23}, {"x", 24}, {"y", 25}}));
    EXPECT_EQ(client->highScores[0].value, 80);
}

TEST_F(HighScoreClient, SubmitsOnlyAboveTheLastScoreSubmitted) {
    client->Submit("bob", 50, 0);
    ASSERT_TRUE(submitted());
    // Lowered by hand, so that the wait further down cannot be satisfied by the reply to this
    // first score.
    client->isSubmitted = false;

    // 40 is not above the saved 50, so no request is queued and the saved value stays.
    client->Submit("bob", 40, 0);
    EXPECT_EQ(client->poster.pending(), 0u);
    EXPECT_EQ(engine::Settings::getInt("lastScoreSubmitted"), 50);

    client->Submit("bob", 60, 0);
    EXPECT_EQ(client->poster.pending(), 1u);
    // Raised before the reply, and saved.
    engine::Settings::close();
    ASSERT_TRUE(engine::Settings::open(data.path()));
    EXPECT_EQ(engine::Settings::getInt("lastScoreSubmitted"), 60);
    ASSERT_TRUE(submitted());
    const auto page = scores.table->page("quorvex", 1, 10);
    // The table holds one row for a name: bob's 60 has taken the place of his 50.
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].score, 60);
}

TEST_F(HighScoreClient, PlainTextIsScoreGameAndLowerCaseName) {
    EXPECT_EQ(client->decryptString(client->arKey, client->GetScoreData("Bob", 12)),
              "12_quorvex_bob");
}

TEST_F(HighScoreClient, ServerDownGivesAnEmptyPage) {
    // The port is noted before the server stops, so the request goes to an address where nothing
    // listens any more.
    const int port = scores.port;
    scores.server->stop();
    client->retrieveUrl = "http://127.0.0.1:" + std::to_string(port) + "/php/retrieve_scores.php";
    // A leftover entry makes the check meaningful: the page must be emptied, not merely never
    // filled.
    client->highScores = {{"old", 1, 1}};
    client->LoadHighScores(1);
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(client->highScores.empty());
}

TEST_F(HighScoreClient, SlowServerTimesOutIntoAnEmptyPage) {
    testing_support::SlowServer slow("/php/retrieve_scores.php", std::chrono::seconds(1),
                                     "1_50_bob");
    client->retrieveUrl = slow.url() + "/php/retrieve_scores.php";
    // A fifth of the server's one-second delay, so the client gives up well before the reply is
    // sent.
    client->poster.totalTimeoutMs = 200;
    client->LoadHighScores(1);
    // The reply would name bob: the timeout came first.
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(client->highScores.empty());
}

TEST_F(HighScoreClient, ServerThatNeverAnswersIsGivenUpWithinTenSeconds) {
    // Connecting succeeds but no answer follows, so only the client's own time limit can end the
    // request. The wait below allows two seconds beyond it.
    testing_support::SilentServer silent;
    client->retrieveUrl = silent.url() + "/php/retrieve_scores.php";
    client->highScores = {{"old", 1, 1}};
    client->LoadHighScores(1);
    // The client's own timeout, not a test's: a stuck server costs ten seconds.
    EXPECT_TRUE(framesUntil([this] { frame(); }, [this] { return client->isLoaded; }, 10 + 2));
    EXPECT_TRUE(client->highScores.empty());
}

TEST_F(HighScoreClient, ReplyWithANonNumericRankKeepsThePreviousPage) {
    testing_support::SlowServer odd("/php/retrieve_scores.php", std::chrono::milliseconds(0),
                                    "1_50_bob|two_40_amy");
    client->retrieveUrl = odd.url() + "/php/retrieve_scores.php";
    client->highScores = {{"old", 1, 1}};
    client->LoadHighScores(1);
    // Waits for the request to finish rather than for isLoaded, which stays false after such a
    // reply.
    ASSERT_TRUE(framesUntil([this] { frame(); }, [this] { return client->poster.pending() == 0; }));
    EXPECT_FALSE(client->isLoaded);
    // The first record, 1_50_bob, is well formed, yet it is not shown either: one bad rank rejects
    // the whole reply.
    EXPECT_EQ(fetched(), (std::vector<std::pair<std::string, int>>{{"old", 1}}));
}

TEST_F(HighScoreClient, OneInstanceSurvivesSceneLoads) {
    EXPECT_EQ(&HighScore::ensure(), client);
    EXPECT_TRUE(client->gameObject().survivesSceneLoad());
    // A second component destroys its own object and leaves the static instance pointing at the
    // first.
    auto& second = world.create("another").add<HighScore>();
    EXPECT_TRUE(second.gameObject().isDestroyed());
    EXPECT_EQ(HighScore::instance.get(), client);
}

}  // namespace
