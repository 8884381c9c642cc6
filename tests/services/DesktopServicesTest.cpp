#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.hpp"
#include "engine/App.hpp"
#include "engine/Camera.hpp"
#include "engine/Desktop.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "scenes/MenuGame.hpp"
#include "scenes/TitleScreen.hpp"
#include "services/Achievements.hpp"
#include "services/GameServices.hpp"
#include "services/LocalGamesService.hpp"
#include "services/ServiceConfig.hpp"
#include "ui/ServiceOverlay.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace quorvex::test {
namespace {

// The services on their own, with a settings store of their own.
class LocalServices : public ::testing::Test {
protected:
    // The order matters: old state goes first, then the store opens in this case's own folder, and
    // sign-in comes last because nothing is recorded without it.
    void SetUp() override {
        engine::App::resetForTests();
        ServiceConfig::clear();
        ASSERT_TRUE(engine::Settings::open(temp.path()));
        LocalGamesService::signIn();
    }
    // Configuration and sign-in are static and outlive the fixture object, so leaving them set
    // would leak into the next case.
    void TearDown() override {
        ServiceConfig::clear();
        LocalGamesService::signOut();
        engine::App::resetForTests();
    }
    void writeConfig(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before load reads it.
        std::ofstream(temp.path() / "services.conf") << text;
        ServiceConfig::load(temp.path() / "services.conf");
    }
    // Created before SetUp and removed after TearDown, so the folder outlives every use of the
    // store in a case.
    const testing_support::TempDir temp{"quorvex-services"};
};

TEST_F(LocalServices, TheLeaderboardKeepsTheTenBestScoresBestFirst) {
    // Twelve scores go in unsorted; the two lowest, 2 and 1, drop off the board of ten.
    for (std::int64_t s : {4, 17, 2, 9, 30, 1, 12, 5, 8, 3, 25, 6})
        GameServices::SubmitScore("b", s);
    EXPECT_EQ(LocalGamesService::scores("b"),
              (std::vector<std::int64_t>{30, 25, 17, 12, 9, 8, 6, 5, 4, 3}));
    EXPECT_TRUE(LocalGamesService::scores("another board").empty());
    // Saved: the store reopened without another save still has them.
    engine::Settings::close();
    ASSERT_TRUE(engine::Settings::open(temp.path()));
    EXPECT_EQ(LocalGamesService::scores("b").front(), 30);
}

TEST_F(LocalServices, AGarbledBoardKeepsItsReadableScores) {
    // The x, the empty field and the twenty-digit number, which is beyond 64 bits, are skipped one
    // by one. The remaining 7, 12 and -3 come back sorted, so a stored board need not be in order.
    engine::Settings::setString("leaderboard b", "7,x,,12,-3,99999999999999999999");
    EXPECT_EQ(LocalGamesService::scores("b"), (std::vector<std::int64_t>{12, 7, -3}));
}

TEST_F(LocalServices, NothingIsRecordedBeforeSignIn) {
    LocalGamesService::signOut();
    EXPECT_FALSE(GameServices::IsPlayerSignedIn());
    GameServices::SubmitScore("b", 5);
    Achievements::report(Achievements::SCORE_5);
    EXPECT_TRUE(LocalGamesService::scores("b").empty());
    EXPECT_FALSE(LocalGamesService::completed("quorvex_score_5"));
}

TEST_F(LocalServices, AchievementsReachTheGamesServiceUnderTheirConfiguredIdentifiers) {
    // Only SCORE_10 is given an identifier here. Its completion must be recorded under CgkI_ten
    // and not under the default name, while SCORE_5 keeps its default.
    writeConfig("# issued by the games service\nachievement SCORE_10 = CgkI_ten\n");
    Achievements::report(Achievements::SCORE_5);
    Achievements::report(Achievements::SCORE_10);
    Achievements::report(Achievements::SCORE_10_NO_COIN);
    EXPECT_TRUE(LocalGamesService::completed("quorvex_score_5"));
    EXPECT_TRUE(LocalGamesService::completed("CgkI_ten"));
    EXPECT_FALSE(LocalGamesService::completed("quorvex_score_10"));
    const auto ids = Achievements::achievements();
    EXPECT_EQ(ids[Achievements::COMPLETE_157_ROOM_LAYOUTS], "quorvex_complete_157_room_layouts");
    EXPECT_EQ(ids[Achievements::SCORE_10_NO_COIN], "") << "nobody reports it";
    // An achievement with an empty identifier would be saved under the bare prefix, so this key
    // shows whether the report of SCORE_10_NO_COIN was dropped.
    EXPECT_FALSE(engine::Settings::hasKey("achievement "));
}

TEST_F(LocalServices, TheConfigFileOverridesDefaultsAndNamesItsBadLines) {
    EXPECT_EQ(GameServices::moreZandovoURL(), "https://zandovo.example/games");
    engine::Log::Capture log;
    // The blank second line counts, which makes the line without '=' number 3. The last line has
    // spaces around both key and value, and the value must come back trimmed as "k-123".
    writeConfig(
        "more games address = https://example.org/more\n\nnot a setting\n"
        "  advert app key =  k-123  \n");
    EXPECT_EQ(GameServices::moreZandovoURL(), "https://example.org/more");
    EXPECT_EQ(GameServices::advertAppKey(), "k-123");
    EXPECT_EQ(GameServices::leaderboardId(), "quorvex_best_scores");
    EXPECT_TRUE(log.contains("services.conf:3: no '=' in the line"));
    // Loading replaces the whole configuration: with no file to read, the key set above is gone
    // and the default returns.
    ServiceConfig::load(temp.path() / "missing.conf");
    EXPECT_EQ(GameServices::advertAppKey(), "quorvex-desktop");
}

// The services' screens over the title screen.
class ServiceScreensTest : public MenuGame {
protected:
    void SetUp() override {
        MenuGame::SetUp();
        start("title_screen");
        frames(12);
    }
    // The texts the overlay showing draws, top first.
    static std::vector<std::string> overlayTexts() {
        std::vector<std::string> texts;
        // With no overlay showing the list is empty. Children without a text component are
        // skipped, and the result follows the order of the children.
        if (ServiceOverlay* o = ServiceOverlay::current())
            for (engine::GameObject* child : o->gameObject().children())
                if (auto* t = child->get<TextComponent>()) texts.push_back(t->getStringValue());
        return texts;
    }
};

TEST_F(ServiceScreensTest, TheLeaderboardButtonListsTheLocalBoard) {
    GameServices::SignIn();
    // The lower score is submitted first, so the expected list also shows that the overlay ranks
    // by score and not by time.
    GameServices::SubmitScore(GameServices::leaderboardId(), 14);
    GameServices::SubmitScore(GameServices::leaderboardId(), 31);
    click(centre("optionsButton"));
    frames(10);
    click(centre("gameServicesButton0"));
    EXPECT_EQ(overlayTexts(), (std::vector<std::string>{"LEADERBOARD", "1.  31", "2.  14"}));
    click(centre("closeButton"));
    frames(1);
    EXPECT_FALSE(ServiceOverlay::current());
}

TEST_F(ServiceScreensTest, AScreenTakesThePressesOfEveryButtonNotOnIt) {
    // A button of some scene, where the list's plate lies.
    SimpleButton& under =
        SimpleButton::create(engine::Camera::main()->gameObject(), "service_screen", "yesButton",
                             {0, -0.5f, 1}, ServiceOverlay::SORTING_LAYER, 0);
    frames(1);
    // Taken once, before the overlay opens, so that both presses land on exactly the same spot.
    const engine::Vec2 at = centre("yesButton");
    GameServices::ShowAchievements();
    click(at);
    EXPECT_FALSE(under.pressed);
    click(centre("closeButton"));
    frames(1);
    click(at);
    EXPECT_TRUE(under.pressed) << "free again once the screen is gone";
}

TEST_F(ServiceScreensTest, TheAchievementsButtonListsTheTwelveThatCanBeEarned) {
    click(centre("optionsButton"));
    frames(10);
    click(centre("gameServicesButton1"));
    const auto texts = overlayTexts();
    // One heading and twelve achievements make 13 texts, so index 12 is the last achievement. The
    // size check must be fatal, since the lines below index into the list.
    ASSERT_EQ(texts.size(), 13u);
    EXPECT_EQ(texts[0], "ACHIEVEMENTS");
    EXPECT_EQ(texts[1], "SCORE 5");
    EXPECT_EQ(texts[12], "COMPLETE 157 ROOM LAYOUTS");
}

TEST_F(ServiceScreensTest, ShareCopiesTheMessageAndANoticeSaysSoForTwoSeconds) {
    GameServices::SocialShareWithScreenshot("twitter", "Got 7 at Quorvex!");
    EXPECT_EQ(engine::Desktop::copiedText(), "Got 7 at Quorvex!");
    EXPECT_EQ(overlayTexts(), (std::vector<std::string>{"COPIED TO THE CLIPBOARD"}));
    // Two seconds are 120 frames at sixty a second: after 119 the notice must still show, and one
    // more removes it.
    frames(119);
    EXPECT_TRUE(ServiceOverlay::current());
    frames(1);
    EXPECT_FALSE(ServiceOverlay::current());
}

TEST_F(ServiceScreensTest, NoBrowserOpensWithoutAWindow) {
    engine::Log::Capture log;
    // The run is headless, so the address ends up in the log, where the test can read it.
    GameServices::OpenMoreZandovo();
    EXPECT_TRUE(log.contains("no browser without a window: https://zandovo.example/games"));
}

}  // namespace
}  // namespace quorvex::test
