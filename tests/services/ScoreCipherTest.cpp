#include <gtest/gtest.h>

#include <string>

#include "services/ScoreCipher.hpp"

namespace {

using quorvex::ScoreCipher;

constexpr const char* SIMPLE_ALPHABET = "abcdefghijklmnopqrstuvwxyz0123456789_-.!*";

ScoreCipher simple(std::string key, float adj, float increment) {
    return ScoreCipher({SIMPLE_ALPHABET, SIMPLE_ALPHABET, std::move(key), adj, increment});
}

TEST(ScoreCipher, KeyExpansionIsLengthPositionsAndTheirSum) {
    ScoreCipher c = simple("", 0, 0);
    EXPECT_EQ(c.convertKey("cab"), (std::vector<float>{3, 2, 0, 1, 3}));
    // A character outside the plain alphabet counts as position 0.
    EXPECT_EQ(c.convertKey("b#"), (std::vector<float>{2, 1, 0, 1}));
    const ScoreCipher game;
    EXPECT_EQ(game.convertKey(game.arKey).size(), 43u);
}

TEST(ScoreCipher, ReductionWrapsIntoTheAlphabet) {
    for (auto [n, reduced] : {std::pair{0LL, 0}, std::pair{40LL, 40}, std::pair{41LL, 0},
                              std::pair{83LL, 1}, std::pair{-1LL, 40}, std::pair{-42LL, 40}})
        EXPECT_EQ(ScoreCipher::checkRange(n), reduced) << n;
}

// Worked by hand: key "b" expands to [1, 1, 1]; adj starts at 0.5 and the
// increment is 2. 'a' (0): v = 1.5, sum 1.5 rounds to 2, gives 'c', sum 5.5;
// 'b' (1): v = 2.5, sum 8, gives 'j', sum 19; 'z' (25): v = 3.5, sum 22.5
// rounds to the even 22, gives 47 - 41 = 6, 'g'.
TEST(ScoreCipher, EncryptsByTheKeyStreamRoundingHalvesToEven) {
    ScoreCipher c = simple("b", 0.5f, 2);
    EXPECT_EQ(c.encryptString("b", "abz"), "cjg");
    EXPECT_EQ(c.decryptString("b", "cjg"), "abz");
}

TEST(ScoreCipher, FirstStepShiftsByTheRoundedAdjustment) {
    // An empty key expands to [0, 0]: the first step is adj itself.
    for (auto [adj, shift] : {std::pair{0.5f, 0}, std::pair{1.5f, 2}, std::pair{2.5f, 2},
                              std::pair{0.6f, 1}, std::pair{-0.5f, 0}, std::pair{-1.5f, -2}}) {
        ScoreCipher c = simple("", adj, 0);
        EXPECT_EQ(c.encryptString("", "e"), std::string(1, SIMPLE_ALPHABET[4 + shift])) << adj;
    }
}

TEST(ScoreCipher, RoundTripsEveryPlainCharacter) {
    ScoreCipher c;
    for (const std::string& text : std::vector<std::string>{
             "12_quorvex_bob", "999999_quorvex_abcdefghijkl", c.ar_1, "", "0"}) {
        const std::string secret = c.encryptString(c.arKey, text);
        EXPECT_EQ(secret.size(), text.size());
        EXPECT_EQ(c.decryptString(c.arKey, secret), text);
    }
    EXPECT_NE(c.encryptString(c.arKey, "12_quorvex_bob"), "12_quorvex_bob");
}

TEST(ScoreCipher, TextsFarLongerThanAPostRoundTrip) {
    // Past a few hundred characters the key stream's sum leaves the range of
    // any integer and then of the float itself, upwards or, with a negative
    // adjustment, downwards.
    ScoreCipher c;
    ScoreCipher down({std::string(ScoreCipher::PLAIN_ALPHABET_DEFAULT),
                      std::string(ScoreCipher::CIPHER_ALPHABET_DEFAULT), c.arKey, -2.5f, -1.25f});
    std::string text;
    for (int i = 0; i < 100; ++i) text += c.ar_1;
    for (ScoreCipher* cipher : {&c, &down}) {
        const std::string secret = cipher->encryptString(cipher->arKey, text);
        EXPECT_EQ(secret.size(), text.size());
        EXPECT_EQ(cipher->decryptString(cipher->arKey, secret), text);
    }
}

TEST(ScoreCipher, CharacterOutsideThePlainAlphabetReturnsAsItsFirst) {
    ScoreCipher c;
    const std::string back = c.decryptString(c.arKey, c.encryptString(c.arKey, "ab#c D"));
    const char first = c.ar_1[0];
    EXPECT_EQ(back, std::string("ab") + first + "c" + first + first);
}

TEST(ScoreCipher, UnusableSettingsGiveWayToTheDefaults) {
    std::vector<std::string> reports;
    const auto settings = ScoreCipher::read(
        [](std::string_view key, std::string_view fallback) -> std::string {
            if (key == ScoreCipher::PLAIN_ALPHABET_KEY) return "abc";  // too short
            if (key == ScoreCipher::CIPHER_ALPHABET_KEY)
                return std::string(40, 'x') + "y";  // repeats
            if (key == ScoreCipher::ADJ_KEY) return "half";
            if (key == ScoreCipher::INCREMENT_KEY) return "0.75";
            if (key == ScoreCipher::KEY_KEY) return "secretkey";
            return std::string(fallback);
        },
        [&](std::string line) { reports.push_back(std::move(line)); });
    EXPECT_EQ(settings.plainAlphabet, ScoreCipher::PLAIN_ALPHABET_DEFAULT);
    EXPECT_EQ(settings.cipherAlphabet, ScoreCipher::CIPHER_ALPHABET_DEFAULT);
    EXPECT_FLOAT_EQ(settings.initialAdj, 2.5f);
    EXPECT_FLOAT_EQ(settings.increment, 0.75f);
    EXPECT_EQ(settings.key, "secretkey");
    ASSERT_EQ(reports.size(), 3u);
    for (const std::string& line : reports) EXPECT_EQ(line.find("secretkey"), std::string::npos);
}

}  // namespace
