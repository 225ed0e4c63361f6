/*
 * Checks number text in both directions through tables: which strings parse as a decimal and to
 * what value, and what text a float is written as.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/engine/NumberText.h"

namespace {

TEST(NumberText, ReadsOnlyPlainDecimals) {
    // An empty optional marks text that must be refused whole: "1e" is not read as 1, and "1e999"
    // is refused because it exceeds a double's range.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"12", 12.0},
        {"-0.5", -0.5},
        {".25", 0.25},
        {"5.", 5.0},
        {"1e-3", 0.001},
        {"2.5E+2", 250.0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e", std::nullopt},
        {"1e999", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(engine::ParseDecimal(text), expected) << '"' << text << '"';
}

TEST(NumberText, WritesTheShortestPlainDecimalThatReadsBack) {
    // 0.1f must come out as "0.1", without the digits of its exact binary value, and 1e9f without
    // an exponent.
    const std::pair<float, const char*> cases[] = {
        {13000.0f, "13000"}, {12.5f, "12.5"}, {0.1f, "0.1"}, {0.0f, "0"}, {-3.25f, "-3.25"}, {1e9f, "1000000000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(engine::FormatPlain(value), text) << value;
}

}  // namespace
