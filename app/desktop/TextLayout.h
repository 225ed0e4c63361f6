#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/ui/RichText.h"

namespace desktop {

/// One character to draw and its style.
struct StyledChar {
    char32_t code = 0;
    bool bold = false;
};

/// A line as drawn: its characters and their total advance.
struct LaidLine {
    std::vector<StyledChar> chars;
    float width = 0.0f;
};

/// Advance of a character in the units of the wrap width.
using AdvanceOf = std::function<float(StyledChar)>;

/// Code points of UTF-8 text; a broken sequence (also an overlong one, a surrogate or a code past
/// U+10FFFF) becomes U+FFFD and decoding goes on at its next byte.
std::vector<char32_t> DecodeUtf8(std::string_view text);

/// Breaks the label's lines further at spaces so that none is wider than maxWidth, where a line
/// has a space to break at; the spaces at a break are dropped.
std::vector<LaidLine> LayOutText(const std::vector<ui::TextLine>& lines, float maxWidth, const AdvanceOf& advance);

}  // namespace desktop
