/*
 * Feeds reply texts to HighScore::ParseScoreData and compares the parsed records, one table row
 * for each case. Records are split at '|' and their fields, rank, score and name, at '_'. A
 * separate case checks the text that the parser logs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "services/HighScore.hpp"

namespace {

using quorvex::HighScore;
using Page = std::vector<HighScore::Score>;

struct Reply {
    const char* name;
    const char* text;
    // Empty means the whole reply is rejected, which differs from a valid page holding no records.
    std::optional<Page> page;
};

class ParseScoreData : public testing::TestWithParam<Reply> {};

TEST_P(ParseScoreData, YieldsTheRecordsInReplyOrder) {
    const auto page = HighScore::ParseScoreData(GetParam().text);
    // Fatal on a mismatch, so the comparison below never dereferences an empty optional.
    ASSERT_EQ(page.has_value(), GetParam().page.has_value());
    if (page) {
        EXPECT_EQ(*page, *GetParam().page);
    }
}

// Slots named "n" are skipped before their numbers are read, so "1_x_n" gives an empty page,
// whereas "x_50_bob" rejects the reply. 2147483648 is one more than a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    Replies, ParseScoreData,
    testing::Values(
        // An empty slot and a record of two fields leave one line.
        Reply{"EmptySlotAndShortRecord", "1_50_bob|2_40_n|3_30", Page{{"bob", 50, 1}}},
        Reply{"LeadingResult", "result=1_50_bob|2_40_n|3_30", Page{{"bob", 50, 1}}},
        Reply{"Empty", "", Page{}}, Reply{"EmptyRecords", "||", Page{}},
        Reply{"InReplyOrder", "2_40_amy|1_50_bob", Page{{"amy", 40, 2}, {"bob", 50, 1}}},
        // Removed in one pass, as a text replace does: the joined
        // "result=" stays and spoils the rank.
        Reply{"ResultInsideResult", "resresult=ult=1_5_al", std::nullopt},
        Reply{"NameCutAtUnderscore", "7_9_bob_smith", Page{{"bob", 9, 7}}},
        Reply{"RankNotANumber", "x_50_bob", std::nullopt},
        Reply{"ScoreNotANumber", "1_50_bob|2_4o_amy", std::nullopt},
        Reply{"ScoreTooLarge", "1_2147483648_bob", std::nullopt},
        Reply{"NotANumberInAnEmptySlot", "1_x_n", Page{}}),
    [](const testing::TestParamInfo<Reply>& info) { return std::string(info.param.name); });

TEST(ParseScoreDataLog, WritesTheTextWithoutResult) {
    engine::Log::Capture log;
    HighScore::ParseScoreData("result=1_50_bob");
    EXPECT_TRUE(log.contains("raw data = 1_50_bob"));
}

}  // namespace
