/*
 * Feeds argument lists straight to AppOptions::parse and checks both outcomes: a filled result, or
 * an empty one with a reason left in the caller's error string. Where success is expected, the
 * result is asserted before it is read, with that reason as the failure message.
 */
#include <gtest/gtest.h>

#include "engine/AppOptions.hpp"

namespace {

using engine::AppOptions;

TEST(AppOptionsTest, HeadlessRunOptions) {
    std::string error;
    const auto o = AppOptions::parse(
        {"--headless", "--frames", "120", "--seed", "9", "--screenshot", "out/a@b.png@30",
         "--window", "1080x2340", "--data-dir", "d", "--input", "in.txt", "--room",
         "LB_rb_15_dressed:hard", "--score", "2147483647", "--list-rooms"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120u);
    EXPECT_EQ(o->seed, 9u);
    ASSERT_EQ(o->screenshots.size(), 1u);
    EXPECT_EQ(o->screenshots[0].file, "out/a@b.png");
    EXPECT_EQ(o->screenshots[0].frame, 30u);
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 2340);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->inputScript, "in.txt");
    EXPECT_EQ(o->room, "LB_rb_15_dressed:hard");
    // The largest 32-bit signed value still parses; one more, 2147483648, is among the refused
    // lines below.
    EXPECT_EQ(o->score, 2147483647);
    EXPECT_TRUE(o->listRooms);
}

TEST(AppOptionsTest, HighScoreOptions) {
    std::string error;
    const auto o =
        AppOptions::parse({"--highscores", "--scores-url", "https://scores.example:8443"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->highscores);
    EXPECT_EQ(o->scoresUrl, "https://scores.example:8443");
    const auto plain = AppOptions::parse({}, error);
    EXPECT_FALSE(plain->highscores);
    EXPECT_FALSE(plain->scoresUrl);
}

TEST(AppOptionsTest, FaultyLinesAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},         {"--frames", "ten"},       {"--window", "640"},
        {"--window", "0x10"}, {"--screenshot", "a.png"}, {"--screenshot", "a.png@x"},
        {"--bogus"},          {"--seed", "-1"},          {"--room"},
        {"--score", "-1"},    {"--score", "2147483648"}, {"--scores-url"}};
    for (const auto& args : bad) {
        // A fresh string for each case, so a reason left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(AppOptions::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
