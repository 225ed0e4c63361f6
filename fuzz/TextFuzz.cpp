// Feeds the input to a text label as its text (authored in a scene, or a text table entry with its
// bold markup and line breaks) and lays it out as the window draws it: the markup split into styled
// runs, the UTF-8 decoded, the lines wrapped at two widths. No character may be lost or invented on
// the way, and a wrapped line's text only runs past its box where it had no space to break at.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/desktop/TextLayout.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ui/RichText.h"

namespace {

/// Glyph widths that differ by character and style, as a font's do.
float Advance(desktop::StyledChar c) {
    return c.code == U' ' ? 1.0f : 1.0f + static_cast<float>(c.code % 3) + (c.bold ? 0.5f : 0.0f);
}

void CheckRuns(const std::vector<ui::TextLine>& lines, std::size_t inputSize) {
    if (lines.empty()) fuzz::Fail("a label's text gave no line");
    std::size_t characters = 0;
    for (const ui::TextLine& line : lines) {
        for (std::size_t i = 0; i < line.runs.size(); ++i) {
            const std::string_view text = line.runs[i].text;
            if (text.empty() || text.find_first_of("\r\n") != std::string_view::npos) {
                fuzz::Fail("a run is empty or holds a line break");
            }
            if (i > 0 && line.runs[i - 1].bold == line.runs[i].bold) fuzz::Fail("two runs in a row share their style");
            characters += text.size();
        }
    }
    if (characters > inputSize) fuzz::Fail("the runs hold more text than the label");
}

/// The characters that are not spaces, in order: what wrapping must keep.
std::vector<desktop::StyledChar> Visible(const std::vector<ui::TextLine>& lines) {
    std::vector<desktop::StyledChar> visible;
    for (const ui::TextLine& line : lines) {
        for (const ui::TextRun& run : line.runs) {
            for (const char32_t code : desktop::DecodeUtf8(run.text)) {
                if (code > 0x10FFFF) fuzz::Fail("decoded a code point past the end of Unicode");
                if (code != U' ') visible.push_back({code, run.bold});
            }
        }
    }
    return visible;
}

void CheckWrapped(const std::vector<ui::TextLine>& lines, float maxWidth) {
    const std::vector<desktop::LaidLine> laid = desktop::LayOutText(lines, maxWidth, Advance);
    if (laid.size() < lines.size()) fuzz::Fail("wrapping lost a line");
    std::vector<desktop::StyledChar> kept;
    for (const desktop::LaidLine& line : laid) {
        float width = 0.0f;
        float widthToLastVisible = 0.0f;
        bool spaceSeen = false;
        bool breakable = false;
        for (const desktop::StyledChar c : line.chars) {
            width += Advance(c);
            if (c.code == U' ') {
                spaceSeen = true;
            } else {
                widthToLastVisible = width;
                breakable = breakable || spaceSeen;
                kept.push_back(c);
            }
        }
        if (width != line.width) fuzz::Fail("a laid line's width is not the sum of its characters'");
        if (widthToLastVisible > maxWidth && breakable) {
            fuzz::Fail("a line runs past its box though it had a space to break at");
        }
    }
    const auto same = [](desktop::StyledChar a, desktop::StyledChar b) { return a.code == b.code && a.bold == b.bold; };
    const std::vector<desktop::StyledChar> visible = Visible(lines);
    if (!std::equal(kept.begin(), kept.end(), visible.begin(), visible.end(), same)) {
        fuzz::Fail("wrapping lost, added or restyled a character");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<ui::TextLine> lines = ui::ParseRichText(text);
    CheckRuns(lines, size);
    for (const float maxWidth : {8.0f, 40.0f}) CheckWrapped(lines, maxWidth);
    return 0;
}
