#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/RichText.h"

namespace {

using ui::ParseRichText;
using ui::TextLine;
using ui::TextRun;

TextRun Plain(const char* text) { return {text, false}; }
TextRun Bold(const char* text) { return {text, true}; }

TEST(RichTextTest, BoldMarkupBecomesRunsAndLineBreaksBecomeLines) {
    struct Case {
        const char* text;
        std::vector<TextLine> lines;
    };
    const Case cases[] = {
        {"", {TextLine{}}},
        {"Play", {{{Plain("Play")}}}},
        {"Do <b>not</b> try", {{{Plain("Do "), Bold("not"), Plain(" try")}}}},
        {"<b>Disclaimer</b>\r\n\r\nDo", {{{Bold("Disclaimer")}}, TextLine{}, {{Plain("Do")}}}},
        {"one\ntwo\rthree", {{{Plain("one")}}, {{Plain("two")}}, {{Plain("three")}}}},
        {"a\r\n", {{{Plain("a")}}, TextLine{}}},
        // Bold may span a line break and nest; a run's style is what counts, not the tags.
        {"<b>hot\r\nhotter</b>", {{{Bold("hot")}}, {{Bold("hotter")}}}},
        {"<b>a<b>b</b>c</b>d", {{{Bold("abc"), Plain("d")}}}},
        // Stray markup: a close with nothing open is text, an open tag left open runs to the end.
        {"5 </b> 6", {{{Plain("5 </b> 6")}}}},
        {"x <b>y", {{{Plain("x "), Bold("y")}}}},
        {"<b></b>", {TextLine{}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRichText(c.text), c.lines) << '"' << c.text << '"';
    }
}

TEST(RichTextTest, TheVisibleLengthCountsCharactersNotMarkupBytesOrLineBreaks) {
    struct Case {
        const char* text;
        std::size_t length;
    };
    const Case cases[] = {
        {"", 0},
        {"<b>Pip</b>\r\nHi", 5},
        {"“Hot” … café", 12},
        {"5 </b> 6", 8},  // a stray close is text, as drawn
        {"<b><b></b></b>", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::VisibleLength(c.text), c.length) << '"' << c.text << '"';
    }
}

}  // namespace
