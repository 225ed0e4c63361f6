/*
 * Turns styled label text into lines that fit a width. LayOutText decodes each run with
 * DecodeUtf8, adds up the advances that the caller's function gives, and cuts the line after the
 * last space once a character would pass maxWidth. Widths are in the caller's units, and nothing
 * is kept between calls.
 */
#include "app/desktop/TextLayout.h"

namespace desktop {

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::vector<char32_t> codes;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            codes.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
        // bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
        char32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
        bool broken = false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // An overlong form, a surrogate or a code past Unicode's end is no character either.
        constexpr char32_t kSmallestOfLength[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below 0x80, so it is refused; both bytes then become U+FFFD, one at
        // a time.
        broken = broken || code < kSmallestOfLength[static_cast<std::size_t>(extra)] || code > 0x10FFFF ||
                 (code >= 0xD800 && code <= 0xDFFF);
        if (broken) {
            codes.push_back(kReplacement);
            ++i;
            continue;
        }
        codes.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return codes;
}

namespace {

float WidthOf(const std::vector<StyledChar>& chars, const AdvanceOf& advance) {
    float width = 0.0f;
    for (const StyledChar& c : chars) {
        width += advance(c);
    }
    return width;
}

void TrimSpaces(std::vector<StyledChar>& chars) {
    while (!chars.empty() && chars.back().code == U' ') {
        chars.pop_back();
    }
}

}  // namespace

std::vector<LaidLine> LayOutText(const std::vector<ui::TextLine>& lines, float maxWidth, const AdvanceOf& advance) {
    std::vector<LaidLine> laid;
    for (const ui::TextLine& line : lines) {
        std::vector<StyledChar> current;
        float width = 0.0f;
        std::size_t breakAt = 0;  // characters before the last space run ends; 0: nowhere to break yet
        for (const ui::TextRun& run : line.runs) {
            for (char32_t code : DecodeUtf8(run.text)) {
                const StyledChar c{code, run.bold};
                const float step = advance(c);
                // A space never starts a new line, and a word with no space before it stays whole
                // even if too wide. With advance 1 and maxWidth 5, "ab cde" breaks at e: "ab" is
                // laid with width 2 and "cd" is carried over.
                if (code != U' ' && width + step > maxWidth && breakAt > 0) {
                    std::vector<StyledChar> rest(current.begin() + static_cast<std::ptrdiff_t>(breakAt), current.end());
                    current.resize(breakAt);
                    TrimSpaces(current);
                    laid.push_back({current, WidthOf(current, advance)});
                    current = std::move(rest);
                    width = WidthOf(current, advance);
                    breakAt = 0;
                }
                current.push_back(c);
                width += step;
                if (code == U' ') {
                    breakAt = current.size();
                }
            }
        }
        // Pushed even when empty, so a blank line keeps its place; spaces at the end stay and
        // count in the width.
        laid.push_back({current, WidthOf(current, advance)});
    }
    return laid;
}

}  // namespace desktop
