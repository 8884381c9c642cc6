/*
 * Drives the high-score panel inside the game's popup while its client fetches from and submits to
 * a server on loopback. A test fills the table or sets serverUrl, calls open(), waits for the
 * reply with settle() or untilPage(), and reads what the lines show through row(). Replies come in
 * real time while the test steps the frames itself, so waiting for one loops on a condition
 * instead of counting frames. The server address is a static on HighScore, which open() sets and
 * TearDown() clears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "services/HighScore.hpp"
#include "services/LoopbackScores.hpp"
#include "ui/HighscoresPanel.hpp"
#include "ui/PanelFixture.hpp"
#include "ui/SimpleButton.hpp"
#include "ui/TextComponent.hpp"

namespace {

using quorvex::GameController;
using quorvex::HighScore;
using quorvex::HighscoresPanel;
using quorvex::InGamePopup;
using testing_support::framesUntil;

// The popup's slide down takes 32 frames, as its own test measures, so 40 leaves eight to spare.
constexpr int ARRIVED = 40;  // frames after opening by which the popup has arrived

// The high-score panel on the game's popup, its client talking to the real
// server on loopback (or to `serverUrl` when a test sets one first).
struct HighscoresPanelTest : testing_support::PanelFixture {
    testing_support::LoopbackScores scores;
    std::string serverUrl;
    HighscoresPanel* panel = nullptr;

    void TearDown() override {
        HighScore::serverOverride.reset();
        PanelFixture::TearDown();
    }
    HighscoresPanel& open() {
        // The address has to be in place before the popup opens, because the panel asks for its
        // first page without further prompting.
        HighScore::serverOverride = serverUrl.empty() ? scores.url() : serverUrl;
        popup->open(InGamePopup::HIGHSCORES);
        panel = popup->currentPanel ? popup->currentPanel->get<HighscoresPanel>() : nullptr;
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    void addScores(int n) {
        // Names differ for i below 676 and scores fall by one, so the rank is i + 1. For i = 90
        // the name is "pmd" (90 % 26 = 12, 90 / 26 = 3) and the score 910, at rank 91.
        for (int i = 0; i < n; ++i)
            scores.table->submit(
                "quorvex",
                std::string{'p', static_cast<char>('a' + i % 26), static_cast<char>('a' + i / 26)},
                1000 - i);
    }
    std::string text(int line, std::string_view part) const {
        for (engine::GameObject* c : panel->lines[line]->children())
            if (c->name() == part) return c->get<quorvex::TextComponent>()->getStringValue();
        // A missing part gives "?", which cannot be mistaken for the empty text of a line still
        // waiting for its reply.
        return "?";
    }
    std::vector<std::string> row(int line) const {
        return {text(line, "text_rank"), text(line, "text_name"), text(line, "text_score")};
    }
    bool untilPage(int page) {
        // Both conditions must hold: the panel has moved to the page, and the client's isLoaded
        // flag is down again.
        return framesUntil(
            [this] { idle(); },
            [&] { return panel->scorePage == page && !HighScore::instance->isLoaded; });
    }
    // Waits for the first page to arrive and the popup to come to rest.
    void settle() {
        // The name is empty until a reply is shown. Afterwards it is a player's name or "...", so
        // this wait also ends on an empty table.
        ASSERT_TRUE(framesUntil([this] { idle(); }, [this] { return text(0, "text_name") != ""; }));
        frames(ARRIVED);
    }
    void click(const std::string& field) {
        const auto centres = quorvex::SimpleButton::clickableCentres();
        // A button that is not clickable in the current frame is not in the map. The assertion
        // then leaves only click(), and the calling test runs on.
        ASSERT_TRUE(centres.count(field)) << field;
        press(centres.at(field));
        release(centres.at(field));
    }
    static bool shown(const engine::Ref<quorvex::SimpleButton>& b) {
        return b && b->gameObject().activeInHierarchy();
    }
    void typeFrames(const std::vector<std::string>& typed) {
        for (const std::string& t : typed) inputFrame([&] { engine::Input::addText(t); });
    }
};

TEST_F(HighscoresPanelTest, BeforeTheFirstReplyShowsRanksOnly) {
    addScores(3);
    open();
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(row(k), (std::vector<std::string>{std::to_string(k + 1) + ".", "", ""}));
    // 12 pixels between lines, from 1.3 units above the centre.
    EXPECT_FLOAT_EQ(panel->lines[0]->localPosition().y, 1.3f);
    // Nine gaps of 12 pixels make 108 pixels, or 1.6875 units, which puts the last line at
    // -0.3875.
    EXPECT_FLOAT_EQ(panel->lines[9]->localPosition().y, 1.3f - 108.0f / 64);
}

TEST_F(HighscoresPanelTest, PageOfThreeFillsThreeLines) {
    scores.table->submit("quorvex", "bob", 123456);
    scores.table->submit("quorvex", "amy", 50);
    scores.table->submit("quorvex", "cat", 7);
    open();
    settle();
    // Names are shown in capitals and a score is cut to its first four characters, so 123456 reads
    // "1234" while 50 and 7 stay whole.
    EXPECT_EQ(row(0), (std::vector<std::string>{"1.", "BOB", "1234"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"2.", "AMY", "50"}));
    EXPECT_EQ(row(2), (std::vector<std::string>{"3.", "CAT", "7"}));
    for (int k = 3; k < 10; ++k)
        EXPECT_EQ(row(k), (std::vector<std::string>{std::to_string(k + 1) + ".", "...", "..."}));
}

// With no panel open the report is an empty list. With one open it holds the displayed text,
// including the shortened score, and not the values the server sent.
TEST_F(HighscoresPanelTest, ReportGivesTheLinesAsShownWhileOpen) {
    EXPECT_EQ(HighscoresPanel::reportJson(), "[]");
    scores.table->submit("quorvex", "bob", 123456);
    open();
    settle();
    std::string expected = R"([["1.", "BOB", "1234"])";
    for (int rank = 2; rank <= 10; ++rank)
        expected += R"(, [")" + std::to_string(rank) + R"(.", "...", "..."])";
    EXPECT_EQ(HighscoresPanel::reportJson(), expected + "]");
}

// Pages count from 0 and hold ten ranks, so 95 scores end on page 9 with ranks 91 to 95, and its
// sixth line, rank 96, has only dots. Each end of the range hides the button that would lead
// beyond it.
TEST_F(HighscoresPanelTest, PagesForwardAndBackWithTheButtons) {
    addScores(95);
    open();
    settle();
    EXPECT_FALSE(shown(panel->prevButton));
    EXPECT_TRUE(shown(panel->nextButton));
    for (int page = 1; page <= 9; ++page) {
        click("nextButton");
        ASSERT_TRUE(untilPage(page));
    }
    idle();
    EXPECT_FALSE(shown(panel->nextButton));
    EXPECT_TRUE(shown(panel->prevButton));
    EXPECT_EQ(row(0), (std::vector<std::string>{"91.", "PMD", "910"}));
    EXPECT_EQ(row(5), (std::vector<std::string>{"96.", "...", "..."}));
    click("prevButton");
    ASSERT_TRUE(untilPage(8));
    EXPECT_EQ(row(0)[0], "81.");
}

// requestedPage moves at the click and scorePage only when the reply is shown. While the two
// differ, a further click changes nothing, so quick clicks cannot run ahead of the server.
TEST_F(HighscoresPanelTest, PageButtonsWaitForAPendingFetch) {
    testing_support::SlowServer slow("/php/retrieve_scores.php", std::chrono::milliseconds(600),
                                     "11_5_amy");
    serverUrl = slow.url();
    open();
    frames(ARRIVED);  // the first page is still on its way: the slow server answers later
    click("nextButton");
    EXPECT_EQ(panel->requestedPage, 1);
    click("nextButton");  // refused: the page asked for has not come
    EXPECT_EQ(panel->requestedPage, 1);
    EXPECT_EQ(panel->scorePage, 0);
    ASSERT_TRUE(untilPage(1));
    // In the reply the score stands before the name, so 5 goes to the last column and amy to the
    // middle one.
    EXPECT_EQ(row(0), (std::vector<std::string>{"11.", "AMY", "5"}));
}

// The request is still unanswered when Back is clicked, so the fetch must not hold up the frame
// loop, and the panel must be able to go away before its reply comes.
TEST_F(HighscoresPanelTest, StuckServerLeavesBackUsable) {
    testing_support::SlowServer stuck("/php/retrieve_scores.php", std::chrono::seconds(1), "");
    serverUrl = stuck.url();
    open();
    frames(ARRIVED);
    click("backButton");
    frames(2);
    EXPECT_EQ(popup->getCurrentPanelId(), InGamePopup::SCORE);
}

// A failed fetch ends in the same dotted lines as an empty table, instead of leaving the names
// blank as they are before a reply.
TEST_F(HighscoresPanelTest, ServerDownShowsAnEmptyPage) {
    const int port = scores.port;
    scores.server->stop();
    serverUrl = "http://127.0.0.1:" + std::to_string(port);
    open();
    ASSERT_TRUE(framesUntil([this] { idle(); }, [this] { return text(0, "text_name") == "..."; }));
    EXPECT_EQ(row(9), (std::vector<std::string>{"10.", "...", "..."}));
}

// One typing case. The name becomes the suffix of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct Typing {
    const char* name;
    std::vector<std::string> frames;  // text typed, one entry a frame
    std::string shown;
};

class HighscoresTyping : public HighscoresPanelTest, public testing::WithParamInterface<Typing> {};

// A letter that would break a limit is dropped and those before it stay. Because frames are
// separate entries, the cases cover letters arriving singly as well as several in one frame.
TEST_P(HighscoresTyping, KeepsLettersWithinTwelveAndEightyTwoPixels) {
    open();
    typeFrames(GetParam().frames);
    EXPECT_EQ(panel->textName->getStringValue(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HighscoresTyping,
    testing::Values(Typing{"DigitsDropped", {"12a"}, "A"},
                    Typing{"SeveralAtOnce", {"bo", "B"}, "BOB"},
                    // 6 pixels each: the length limit comes first.
                    Typing{"ThirteenI", std::vector<std::string>(13, "i"), "IIIIIIIIIIII"},
                    // 7 pixels each: twelve would be 84.
                    Typing{"TwelveA", std::vector<std::string>(12, "A"), "AAAAAAAAAAA"},
                    // 9 pixels each: ten would be 90, nine are 81.
                    Typing{"TenM", std::vector<std::string>(10, "M"), "MMMMMMMMM"},
                    Typing{"AllAtOnce", {"ABCDEFGHIJKLMNOP"}, "ABCDEFGHIJKL"}),
    [](const testing::TestParamInfo<Typing>& info) { return std::string(info.param.name); });

TEST_F(HighscoresPanelTest, BackspaceRemovesOneCharacterAPress) {
    open();
    typeFrames({"ABC"});
    const float widthOfAbc = panel->textName->getTotalSize();
    inputFrame([] { engine::Input::pressKey(engine::Key::Backspace); });
    // The key stays down over these two frames. Only the press itself may delete, so "AB" must
    // remain.
    idle();
    idle();  // still held
    EXPECT_EQ(panel->textName->getStringValue(), "AB");
    EXPECT_LT(panel->cursor->localPosition().x,
              panel->textName->gameObject().localPosition().x + widthOfAbc / 64);
    inputFrame([] { engine::Input::releaseKey(engine::Key::Backspace); });
    // Three presses meet two letters, so the last one falls on an empty name and must do nothing.
    for (int i = 0; i < 3; ++i) {
        inputFrame([] { engine::Input::pressKey(engine::Key::Backspace); });
        inputFrame([] { engine::Input::releaseKey(engine::Key::Backspace); });
    }
    EXPECT_EQ(panel->textName->getStringValue(), "");
}

TEST_F(HighscoresPanelTest, CursorBlinksAfterTheName) {
    open();
    typeFrames({"AB"});
    const auto name = panel->textName->gameObject().localPosition();
    const auto at = panel->cursor->localPosition();
    EXPECT_FLOAT_EQ(at.x, name.x + panel->textName->getTotalSize() / 64);
    EXPECT_FLOAT_EQ(at.y, name.y + 1.0f / 64);
    std::vector<bool> on;
    for (int i = 0; i < 50; ++i) {
        idle();
        on.push_back(panel->cursor->activeSelf());
    }
    // Only the number of visible frames out of 50 is checked, not which ones they are.
    EXPECT_EQ(std::count(on.begin(), on.end(), true), 24);
}

// The entry is offered because the best of 30 is above the 20 already saved. Both values are set
// before open(), since the panel decides on the entry while it is being opened.
TEST_F(HighscoresPanelTest, SubmitSendsTheBestAndReloadsTheTable) {
    GameController::bestScore = 30;
    engine::Settings::setInt("highscoreSaved", 20);
    engine::Log::Capture log;
    open();
    frames(ARRIVED);
    EXPECT_TRUE(shown(panel->submitButton));
    typeFrames({"bob"});
    click("submitButton");
    EXPECT_TRUE(log.contains("submit"));
    EXPECT_FALSE(shown(panel->submitButton));
    EXPECT_FALSE(panel->namePromptBox->activeSelf());
    // Closing and reopening the store shows that the values were written to the folder and are not
    // just held in memory.
    engine::Settings::close();
    ASSERT_TRUE(engine::Settings::open(dataDir));
    EXPECT_EQ(engine::Settings::getInt("highscoreSaved"), 30);
    EXPECT_EQ(engine::Settings::getInt("lastScoreSubmitted"), 30);
    ASSERT_TRUE(framesUntil([this] { idle(); }, [this] { return text(0, "text_name") == "BOB"; }));
    EXPECT_EQ(row(0), (std::vector<std::string>{"1.", "BOB", "30"}));
}

// An equal score counts as already submitted. No frame is run here, so the entry must be hidden by
// the time open() returns.
TEST_F(HighscoresPanelTest, SubmittedBestHidesTheEntry) {
    GameController::bestScore = 20;
    engine::Settings::setInt("highscoreSaved", 20);
    open();
    EXPECT_FALSE(panel->submitButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->namePromptBox->activeSelf());
}

}  // namespace
