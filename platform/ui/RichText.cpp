/*
 * Splits marked-up text into lines of styled runs in one left-to-right pass. VisibleLength counts
 * over the parser's own output, so both agree on what is markup and what is drawn.
 */
#include "platform/ui/RichText.h"

namespace ui {

namespace {

constexpr std::string_view kBoldOpen = "<b>";
constexpr std::string_view kBoldClose = "</b>";

// Collects runs, starting a new one whenever the style changes.
class LineBuilder {
public:
    void Append(std::string_view text, bool bold) {
        if (text.empty()) {
            return;
        }
        // The parser appends single bytes, so equal neighbours must merge: "ab<b>c</b>" gives the
        // runs "ab" and bold "c", not three.
        if (lines_.back().runs.empty() || lines_.back().runs.back().bold != bold) {
            lines_.back().runs.push_back({std::string(text), bold});
        } else {
            lines_.back().runs.back().text += text;
        }
    }
    void BreakLine() { lines_.emplace_back(); }
    std::vector<TextLine> Take() { return std::move(lines_); }

private:
    // Starts with one empty line, so back() is valid from the first append and empty text still
    // yields a line.
    std::vector<TextLine> lines_{1};
};

}  // namespace

std::vector<TextLine> ParseRichText(std::string_view text) {
    LineBuilder builder;
    // A depth rather than a flag, so in "<b>a<b>b</b>c</b>" the "c" is still bold.
    int boldDepth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(kBoldOpen)) {
            ++boldDepth;
            i += kBoldOpen.size();
        } else if (rest.starts_with(kBoldClose) && boldDepth > 0) {
            --boldDepth;
            i += kBoldClose.size();
        } else if (rest.starts_with("\r\n")) {
            // Tested before the single characters; otherwise "\r\n" would break the line twice.
            builder.BreakLine();
            i += 2;
        } else if (rest.front() == '\n' || rest.front() == '\r') {
            builder.BreakLine();
            ++i;
        } else {
            builder.Append(rest.substr(0, 1), boldDepth > 0);
            ++i;
        }
    }
    return builder.Take();
}

// Counts the bytes that start a code point: "é" is 0xC3 0xA9, where the first counts and the
// second, a continuation byte, does not.
std::size_t VisibleLength(std::string_view text) {
    std::size_t length = 0;
    for (const TextLine& line : ParseRichText(text)) {
        for (const TextRun& run : line.runs) {
            for (const char byte : run.text) {
                // Continuation bytes of UTF-8 begin with the bits 10.
                length += (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u ? 1 : 0;
            }
        }
    }
    return length;
}

}  // namespace ui
