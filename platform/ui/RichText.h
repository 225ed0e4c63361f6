#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

/// A stretch of text in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// One line of text as its runs; an empty line has none.
struct TextLine {
    std::vector<TextRun> runs;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

/// Splits a label's text at line breaks ("\r\n", "\n" or "\r") and at the bold markup "<b>" and
/// "</b>", which may nest and may span lines. A closing tag with no open one stays as text, and a tag
/// left open makes the rest bold. There is always at least one line.
std::vector<TextLine> ParseRichText(std::string_view text);

/// The characters of text that a label draws: code points outside the markup and the line breaks.
std::size_t VisibleLength(std::string_view text);

}  // namespace ui
