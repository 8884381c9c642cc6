/*
 * Opens the popup on the score panel after a run and checks what the opening does with that run:
 * best score, saved settings, achievements, labels and buttons. Tests first put the score and the
 * static GameController values in place, then open the popup and read the panel, the settings
 * store and the captured log. The run is settled during the opening itself, so those results can
 * be read before a frame passes, while button clicks and the new-character picture need frames in
 * between. With the popup already open, switchPanel builds a fresh panel, which settles the run
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteRenderer.hpp"
#include "services/GameServices.hpp"
#include "services/ServiceConfig.hpp"
#include "ui/PanelFixture.hpp"
#include "ui/ScorePanel.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace {

using quorvex::Achievements;
using quorvex::GameController;
using quorvex::InGamePopup;
using quorvex::ScorePanel;

struct ScorePanelTest : testing_support::PanelFixture {
    // A member is constructed before SetUp runs, so the capture also holds lines logged during the
    // fixture's own setup.
    engine::Log::Capture log;

    // Opens the popup on the score panel after a run of that score.
    ScorePanel& openAfterRun(int score) {
        // The score has to be in place before open(): the panel reads it while opening, and a
        // later change would not reach the best score or the achievements checked here.
        run->score = score;
        popup->open(InGamePopup::SCORE);
        auto* panel = popup->currentPanel ? popup->currentPanel->get<ScorePanel>() : nullptr;
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Keeps log order and repeats, so a comparison with the result checks which achievements were
    // reported, in what order and how many times.
    std::vector<std::string> achievementLines() const {
        std::vector<std::string> out;
        for (const auto& line : log.lines())
            if (line.rfind("Achievement: ", 0) == 0) out.push_back(line);
        return out;
    }
    // An empty reference counts as not shown, so a button that was not created and one that is
    // inactive give the same answer.
    static bool shown(const engine::Ref<quorvex::SimpleButton>& b) {
        return b && b->gameObject().activeSelf();
    }
};

// A run of 12 beats the old best of 7. The best text already reads 12, so the new best is settled
// before that text is filled in.
TEST_F(ScorePanelTest, OpeningSettlesTheRunAndSavesProgress) {
    GameController::bestScore = 7;
    GameController::totalCoins = 33;
    GameController::hasSwipedUp = 1;
    GameController::hasSwipedRight = 1;
    quorvex::SoundManager::instance->musicEnabled = 1;
    ScorePanel& panel = openAfterRun(12);

    EXPECT_EQ(GameController::bestScore, 12);
    EXPECT_EQ(panel.scoreText->getValue(), 12);
    // One glyph for each decimal digit: 12 gives two.
    EXPECT_EQ(panel.scoreText->digits.size(), 2u);
    EXPECT_EQ(panel.bestText->getValue(), 12);
    // Saved: a store reopened without another save still has the values.
    engine::Settings::close();
    ASSERT_TRUE(engine::Settings::open(dataDir));
    EXPECT_EQ(engine::Settings::getInt("best score"), 12);
    EXPECT_EQ(engine::Settings::getInt("total coins"), 33);
    EXPECT_EQ(engine::Settings::getInt("has swiped up"), 1);
    // The default of -1 would come back for a key that was not written, so 0 shows that an unset
    // swipe flag is saved too.
    EXPECT_EQ(engine::Settings::getInt("has swiped left", -1), 0);
    EXPECT_EQ(engine::Settings::getInt("has swiped right"), 1);

    // 12 reaches the steps at 5 and 10 but not the one at 20. The log lines and the reported list
    // must agree, lowest step first.
    EXPECT_EQ(achievementLines(),
              (std::vector<std::string>{"Achievement: SCORE_5", "Achievement: SCORE_10"}));
    EXPECT_EQ(Achievements::reported(), (std::vector<Achievements::ACHIEVEMENTS>{
                                            Achievements::SCORE_5, Achievements::SCORE_10}));
    EXPECT_TRUE(log.contains("Leaderboard: submit score 12"));
    // The submit line carries the score alone; the leaderboard's identifier must not turn up in
    // any captured line.
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find(quorvex::GameServices::LEADERBOARD_ID_DEFAULT), std::string::npos)
            << line;

    EXPECT_TRUE(shown(panel.shareButton));
    for (const auto* hidden :
         {&panel.highscoreButton, &panel.appStoreButton, &panel.playStoreButton,
          &panel.mobileButton, &panel.facebookButton, &panel.twitterButton})
        EXPECT_FALSE(shown(*hidden));
    EXPECT_TRUE(shown(panel.playButton));
    EXPECT_FLOAT_EQ(panel.characterSelectButton->gameObject().localPosition().x, 0.568f);
    EXPECT_TRUE(quorvex::SoundManager::instance->musicIsPlaying);
}

// A score of 0 leaves the best score at 9 and reports no achievement, yet it is still submitted to
// the leaderboard. The score text has no glyphs at all, whereas a zero that was laid out would be
// one digit.
TEST_F(ScorePanelTest, RunLeftFromThePauseMenuSettlesNothing) {
    GameController::bestScore = 9;
    ScorePanel& panel = openAfterRun(0);
    EXPECT_TRUE(panel.scoreText->digits.empty());
    EXPECT_EQ(panel.bestText->getValue(), 9);
    EXPECT_EQ(GameController::bestScore, 9);
    EXPECT_TRUE(achievementLines().empty());
    EXPECT_TRUE(log.contains("Leaderboard: submit score 0"));
}

// The scores come in pairs around each limit, 4 and 5, 9 and 10, 19 and 20, 29 and 30, so a
// comparison that is off by one fails on one side. A higher score reports the lower steps again as
// well.
TEST_F(ScorePanelTest, EachScoreAchievementStartsAtItsOwnScore) {
    struct Case {
        int score;
        std::vector<std::string> lines;
    };
    const std::string s5 = "Achievement: SCORE_5", s10 = "Achievement: SCORE_10",
                      s20 = "Achievement: SCORE_20", s30 = "Achievement: SCORE_30";
    for (const Case& c :
         {Case{4, {}}, Case{5, {s5}}, Case{9, {s5}}, Case{10, {s5, s10}}, Case{19, {s5, s10}},
          Case{20, {s5, s10, s20}}, Case{29, {s5, s10, s20}}, Case{30, {s5, s10, s20, s30}}}) {
        SCOPED_TRACE(c.score);
        // Cleared for each case, or the lines of earlier scores would be counted with this one's.
        log.clear();
        run->score = c.score;
        // Only the first case finds the popup closed; the later ones replace the panel, which
        // makes a new one read the new score.
        if (popup->isOpen()) {
            popup->switchPanel(InGamePopup::SCORE);
        } else {
            popup->open(InGamePopup::SCORE);
        }
        EXPECT_EQ(achievementLines(), c.lines);
    }
}

// The log is not cleared between the two openings, so the four lines of the first and the four of
// the second add up to 8. Nothing remembers that a step was already reported.
TEST_F(ScorePanelTest, ScoreAchievementsAreReportedInOrderAtEveryOpening) {
    openAfterRun(30);
    const std::vector<std::string> all{"Achievement: SCORE_5", "Achievement: SCORE_10",
                                       "Achievement: SCORE_20", "Achievement: SCORE_30"};
    EXPECT_EQ(achievementLines(), all);
    popup->switchPanel(InGamePopup::SCORE);
    EXPECT_EQ(achievementLines().size(), 8u) << "a fresh panel reports again";
}

// 20 coins are just enough and 19 are one short. The flag and the sound are settled at the
// opening, but the label object stays inactive until frames have run.
TEST_F(ScorePanelTest, NewCharacterLabelWhenTheFirstLockedOneIsAffordable) {
    struct Case {
        int coins;
        bool label;
    };
    for (const Case c : {Case{20, true}, Case{19, false}}) {
        SCOPED_TRACE(c.coins);
        GameController::totalCoins = c.coins;
        // The count below must cover this opening alone.
        engine::Audio::clearStartedClips();
        if (popup->isOpen()) {
            popup->switchPanel(InGamePopup::SCORE);
        } else {
            popup->open(InGamePopup::SCORE);
        }
        ScorePanel& panel = *popup->currentPanel->get<ScorePanel>();
        EXPECT_EQ(panel.showNewLabel, c.label);
        EXPECT_EQ(started("sfx/newbest"), c.label ? 1 : 0);
        if (c.label) {
            EXPECT_FLOAT_EQ(lastEffectVolume(), 0.6f);
        }
        EXPECT_FALSE(panel.newCharacter->activeSelf());
        frames(3);
        EXPECT_EQ(panel.newCharacter->activeSelf(), c.label);
        if (c.label) {
            EXPECT_EQ(panel.newCharacter->get<engine::SpriteRenderer>()->sprite(),
                      panel.newCharSprites[2]);
        }
        // Waits out the sound manager's repeat guard, so that silence in the 19-coin case comes
        // from the missing label and not from the guard.
        frames(quorvex::SoundManager::REPEAT_GUARD);
    }
}

TEST_F(ScorePanelTest, CharacterPictureSinksWithItsButtonAndAReleaseOpensTheCharacterPanel) {
    // A stand-in character panel: the button shows only when there is one.
    popup->characterPanel = &engine::Templates::add(std::string(InGamePopup::CHARACTER_PANEL),
                                                    [](engine::GameObject&) {});
    GameController::currentCharacterID = 3;
    ScorePanel& panel = openAfterRun(4);
    // The reference turns empty when the object is destroyed, so it can still be tested after the
    // switch, when the panel reference itself must no longer be used.
    const engine::Ref<engine::GameObject> panelObject(&panel.gameObject());
    // The button's screen centre is read after this wait, since the popup moves while it opens and
    // an earlier position would be out of date by the press.
    frames(40);  // arrived
    engine::GameObject& picture = *panel.characterOnButton;
    EXPECT_EQ(picture.get<engine::SpriteRenderer>()->sprite(), panel.characterSprites[3]);
    const engine::Vec2 at = quorvex::SimpleButton::clickableCentres().at("characterSelectButton");
    press(at);
    frame();
    // The picture is an object apart from the button and is moved with it: 2 pixels at 64 to the
    // unit, or 0.03125 units down from its raised position.
    EXPECT_NEAR(picture.localPosition().y, panel.characterPosUp.y - 2.0f / 64, 1e-6f);
    release(at);
    frame();
    EXPECT_EQ(popup->getCurrentPanelId(), InGamePopup::CHARACTER);
    EXPECT_FALSE(panelObject) << "the score panel is gone";
}

// The first message is built before a configuration is loaded and so uses the built-in address.
// After the load the same text carries the configured one, and a click sends it with the score of
// the current run.
TEST_F(ScorePanelTest, ShareMessageQuotesTheScoreAndTheMakersAddressSetting) {
    EXPECT_EQ(
        ScorePanel::shareMessage(12),
        "Got 12 at Quorvex! Can you beat me?! https://zandovo.example #Zandovo #Retro #Quorvex");
    const std::filesystem::path config = dataDir / "services.conf";
    std::ofstream(config) << "maker web address = https://example.org/maker\n";
    quorvex::ServiceConfig::load(config);
    ScorePanel& panel = openAfterRun(7);
    frames(40);
    const engine::Vec2 at = quorvex::SimpleButton::clickableCentres().at("shareButton");
    press(at);
    release(at);
    frame();
    EXPECT_TRUE(
        log.contains("Share: Got 7 at Quorvex! Can you beat me?! https://example.org/maker "
                     "#Zandovo #Retro #Quorvex"));
    EXPECT_TRUE(shown(panel.shareButton));
    // The loaded settings are static and outlive this test; left in place, they would change the
    // address in a later test that expects the built-in one.
    quorvex::ServiceConfig::clear();
}

// A stored address is outside text: its control characters cannot forge a
// log line or drive a terminal through the shared message.
TEST_F(ScorePanelTest, ControlCharactersOfTheAddressSettingAreEscaped) {
    const std::filesystem::path config = dataDir / "services.conf";
    // The carriage return and the escape byte sit inside the value, while the newline ends the
    // setting.
    std::ofstream(config) << "maker web address = https://x.example\r\x1b[31mForged line\n";
    quorvex::ServiceConfig::load(config);
    // Each control byte turns into visible text, so the single escape byte becomes the four
    // characters \x1b. The printable characters after it, [31m included, pass through unchanged.
    EXPECT_EQ(ScorePanel::shareMessage(3),
              "Got 3 at Quorvex! Can you beat me?! https://x.example\\r\\x1b[31mForged line "
              "#Zandovo #Retro #Quorvex");
    quorvex::ServiceConfig::clear();
}

}  // namespace
