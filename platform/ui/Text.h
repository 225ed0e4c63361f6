#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace ui {

enum class TextAlignment { Left, Center, Right };

/// A text label. Its text may carry the bold markup "<b>" … "</b>" and line breaks.
class Text : public Graphic {
public:
    static constexpr std::string_view TypeName = "Text";
    static void Describe(engine::TypeBuilder<Text>& type);

    std::string text;
    /// Height of a line in canvas units.
    int fontSize = 40;
    /// "left", "center" or "right".
    std::string alignment = "center";
    /// How many characters are drawn, from the first, counting neither markup nor line breaks; below 0
    /// draws all. The whole text is laid out either way, so a line being written out keeps its breaks.
    int visibleCharacters = -1;

    /// The text as lines of bold and plain runs, for drawing.
    std::vector<TextLine> Lines() const { return ParseRichText(text); }
    /// The alignment named by `alignment`; a name set by code that is none of the three counts as centre.
    TextAlignment Alignment() const;

    /// Authored labels must name a known alignment and a positive size.
    engine::Problem Validate() const;
};

}  // namespace ui
