/*
 * Describes a label's authored fields and resolves its alignment name. The lookup returns nothing
 * for an unknown name, which Validate reports as a problem and Alignment turns into centre.
 */
#include "platform/ui/Text.h"

namespace ui {

namespace {

std::optional<TextAlignment> AlignmentNamed(std::string_view name) {
    if (name == "left") return TextAlignment::Left;
    if (name == "center") return TextAlignment::Center;
    if (name == "right") return TextAlignment::Right;
    return std::nullopt;
}

}  // namespace

// visibleCharacters is not described here, so it keeps its default of -1, drawing everything,
// until code sets it.
void Text::Describe(engine::TypeBuilder<Text>& type) {
    type.Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("raycastTarget", &Text::raycastTarget)
        .Validation(&Text::Validate);
}

TextAlignment Text::Alignment() const { return AlignmentNamed(alignment).value_or(TextAlignment::Center); }

engine::Problem Text::Validate() const {
    if (!AlignmentNamed(alignment)) {
        return "field \"alignment\": \"" + alignment + "\" is not one of left, center, right";
    }
    if (fontSize <= 0) {
        return "field \"fontSize\": must be above 0, not " + std::to_string(fontSize);
    }
    return std::nullopt;
}

}  // namespace ui
