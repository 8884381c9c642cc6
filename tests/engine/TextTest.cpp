/*
 * Pins down how engine::trim and engine::parseNumber treat text at its edges. Number parsing is
 * strict: the whole text must be the number, and anything else, an overflow included, gives
 * nullopt, not a partial or clamped value. Table cases run under a SCOPED_TRACE of their text, so
 * a failure names its input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Text.hpp"

namespace {

using engine::parseNumber;

TEST(TextTest, TrimCutsBlanksAtBothEndsOnly) {
    const struct {
        std::string_view text, trimmed;
    } cases[] = {
        {"", ""},         {" \t\r\n", ""},       {"12", "12"},
        {"  12\t", "12"}, {"\r\n12 \r\n", "12"}, {" a  b ", "a  b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::trim(c.text), c.trimmed);
    }
}

TEST(TextTest, WholeNumbersAreTheWholeTextAndFitTheirType) {
    // The smallest value is written -2147483647 - 1 because the literal 2147483648 does not fit a
    // 32-bit int before the minus applies.
    const struct {
        std::string_view text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {"12x", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber<std::int32_t>(c.text), c.value);
    }
}

TEST(TextTest, UnsignedNumbersTakeNoSignAndTheFullRange) {
    EXPECT_EQ(parseNumber<std::uint64_t>("18446744073709551615"), 18446744073709551615u);
    // One past the 64-bit maximum must fail, not wrap round to 0.
    EXPECT_EQ(parseNumber<std::uint64_t>("18446744073709551616"), std::nullopt);
    EXPECT_EQ(parseNumber<std::uint64_t>("-1"), std::nullopt);
    EXPECT_EQ(parseNumber<std::uint64_t>("-0"), std::nullopt);
}

TEST(TextTest, DecimalNumbersReadFractionsAndExponents) {
    // The doubles are compared exactly, and 1e400, beyond the range of a double, gives nullopt
    // instead of infinity.
    const struct {
        std::string_view text;
        std::optional<double> value;
    } cases[] = {
        {"0.25", 0.25},     {"-3", -3.0},           {"1e-3", 0.001},      {".5", 0.5},
        {"", std::nullopt}, {"0.5s", std::nullopt}, {" 1", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber<double>(c.text), c.value);
    }
}

}  // namespace
