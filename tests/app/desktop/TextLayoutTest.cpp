/*
 * Checks line breaking of marked-up text and the decoding of UTF-8. Lay runs markup through
 * ParseRichText and LayOutText with the made-up widths of Advance, and Show turns each line back
 * into a plain string, so the expected lines can be written as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/TextLayout.h"

namespace {

using desktop::LaidLine;
using desktop::StyledChar;

// Every character one unit wide, bold ones two, so widths are easy to read.
float Advance(StyledChar c) { return c.bold ? 2.0f : 1.0f; }

// A line as text with bold characters in capitals: easy to compare.
std::string Show(const LaidLine& line) {
    std::string text;
    for (const StyledChar& c : line.chars) {
        const char plain = static_cast<char>(c.code);
        // Moves a letter to its capital, 'b' to 'B'. This works only for lower-case letters, so
        // bold text in these cases must use nothing else.
        text += c.bold ? static_cast<char>(plain - 'a' + 'A') : plain;
    }
    return text;
}

std::vector<std::string> Lay(std::string_view markup, float width) {
    std::vector<std::string> shown;
    for (const LaidLine& line : desktop::LayOutText(ui::ParseRichText(markup), width, Advance)) {
        shown.push_back(Show(line));
    }
    return shown;
}

TEST(TextLayout, WrapsAtSpacesKeepsBreaksAndStyles) {
    struct Case {
        std::string markup;
        float width;
        std::vector<std::string> lines;
    };
    // A line may fill its width exactly: "hello world" is 11 wide and fits in 11. The space at a
    // break is dropped, and a word too wide for the line stands alone, unsplit. A change of style
    // is no place to break: "ABcd" is 2 + 2 + 1 + 1 = 6.
    const std::vector<Case> cases = {
        {"hello world again", 100.0f, {"hello world again"}},
        {"hello world again", 11.0f, {"hello world", "again"}},
        {"hello world again", 6.0f, {"hello", "world", "again"}},
        {"unbreakable word", 4.0f, {"unbreakable", "word"}},
        {"one\n\ntwo", 100.0f, {"one", "", "two"}},
        {"a <b>bold</b> word", 6.0f, {"a", "BOLD", "word"}},
        {"<b>ab</b>cd ef", 6.0f, {"ABcd", "ef"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lay(c.markup, c.width), c.lines) << c.markup << " in " << c.width;
    }
}

TEST(TextLayout, LineWidthsCountBoldCharactersAsTheirAdvance) {
    const auto lines = desktop::LayOutText(ui::ParseRichText("ab <b>cd</b>"), 100.0f, Advance);
    ASSERT_EQ(lines.size(), 1u);
    // Two plain letters, a space and two bold letters: 2 + 1 + 4.
    EXPECT_EQ(lines[0].width, 7.0f);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenSequences) {
    EXPECT_EQ(desktop::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::vector<char32_t>{U'a', U'é', U'€'}));
    EXPECT_EQ(desktop::DecodeUtf8("\xF0\x9F\x8D\x95"), (std::vector<char32_t>{U'\U0001F355'}));
    EXPECT_EQ(desktop::DecodeUtf8("\xC3"), (std::vector<char32_t>{0xFFFD}));
    // The lead byte is replaced alone, so the "(" after it survives; the stray continuation byte
    // gets its own replacement.
    EXPECT_EQ(desktop::DecodeUtf8("\xE2\x28\xA1z"), (std::vector<char32_t>{0xFFFD, U'(', 0xFFFD, U'z'}));
    EXPECT_EQ(desktop::DecodeUtf8("\xFFok"), (std::vector<char32_t>{0xFFFD, U'o', U'k'}));
    // Well-formed in shape but no character: past U+10FFFF, overlong, a surrogate.
    EXPECT_EQ(desktop::DecodeUtf8("\xF4\x90\x80\x80"), (std::vector<char32_t>(4, 0xFFFD)));
    // One replacement for each byte, not one for the sequence.
    EXPECT_EQ(desktop::DecodeUtf8("\xF5\x80\x80\x80"), (std::vector<char32_t>(4, 0xFFFD)));
    // This and the next are overlong spellings of "/", 0x2F.
    EXPECT_EQ(desktop::DecodeUtf8("\xC0\xAF"), (std::vector<char32_t>(2, 0xFFFD)));
    EXPECT_EQ(desktop::DecodeUtf8("\xE0\x80\xAF"), (std::vector<char32_t>(3, 0xFFFD)));
    // Would be U+D800, the first surrogate.
    EXPECT_EQ(desktop::DecodeUtf8("\xED\xA0\x80"), (std::vector<char32_t>(3, 0xFFFD)));
    // The highest code point there is, which must still decode.
    EXPECT_EQ(desktop::DecodeUtf8("\xF4\x8F\xBF\xBF"), (std::vector<char32_t>{0x10FFFF}));
}

}  // namespace
