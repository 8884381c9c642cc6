/*
 * Parses scripted input from text and checks what arrives, frame by frame. Parsing turns each good
 * line into an event with a frame number and adds a message for each bad one. Applying the script
 * then feeds the events of one frame into the global Input state, which the tests read back.
 */
#include <gtest/gtest.h>

#include "engine/Input.hpp"
#include "engine/InputScript.hpp"

namespace {

using engine::Input;
using engine::InputScript;
using engine::Key;

TEST(InputScriptTest, EventsReachInputInTheirFrame) {
    Input::reset();
    std::vector<std::string> errors;
    const auto script = InputScript::parse(
        "# a comment\n"
        "2 up\n"
        "1 pointer down 100 200\n"
        "3 pointer move 120 260   # trailing comment\n"
        "4 pointer up 130 300\n"
        "4 text Hello # not a comment\n",
        "t.txt", errors);
    EXPECT_TRUE(errors.empty());
    // The parsed script is const, so the frames are played on a copy.
    InputScript s = script;
    struct Seen {
        bool up, upHeld, down, held, released;
        float x, y;
        std::string text;
    };
    std::vector<Seen> seen;
    // Input::beginFrame comes before apply, since it ends the previous frame's edges and text.
    // After it, they would be wiped before being read. The script lists frame 2 before frame 1,
    // yet each event must arrive in its own frame.
    for (std::uint64_t frame = 0; frame < 6; ++frame) {
        Input::beginFrame();
        s.apply(frame);
        seen.push_back({Input::keyDown(Key::Up), Input::key(Key::Up), Input::pointerDown(),
                        Input::pointerHeld(), Input::pointerUp(), Input::pointerPosition().x,
                        Input::pointerPosition().y, Input::text()});
    }
    EXPECT_FALSE(seen[0].down);
    EXPECT_TRUE(seen[1].down);
    EXPECT_FLOAT_EQ(seen[1].y, 200);
    EXPECT_FALSE(seen[2].down) << "an edge lasts one frame";
    EXPECT_TRUE(seen[2].held);
    EXPECT_TRUE(seen[2].up && seen[2].upHeld);
    EXPECT_FALSE(seen[3].up || seen[3].upHeld) << "a scripted key press is released the next frame";
    EXPECT_FLOAT_EQ(seen[3].x, 120);
    EXPECT_TRUE(seen[4].released);
    EXPECT_FALSE(seen[4].held);
    EXPECT_EQ(seen[4].text, "Hello # not a comment");
    EXPECT_EQ(seen[5].text, "");
    EXPECT_TRUE(s.finished());
}

TEST(InputScriptTest, FaultyLinesAreNamedAndSkipped) {
    std::vector<std::string> errors;
    const auto s = InputScript::parse(
        "x up\n5 jump\n6 pointer sideways 1 2\n7 pointer down 1\n-1 up\n8 up extra\n9 space\n",
        "bad.txt", errors);
    // Six of the seven lines fail, each for its own reason, and parsing goes on past them to keep
    // the last, "9 space".
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0], "bad.txt:1: bad frame number");
    EXPECT_EQ(errors[1], "bad.txt:2: unknown event");
    ASSERT_EQ(s.events().size(), 1u);
    EXPECT_EQ(s.events()[0].frame, 9u);
}

}  // namespace
