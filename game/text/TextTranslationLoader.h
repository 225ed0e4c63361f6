#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace game {

/// Puts one text-table entry into the text label on its own object, once per scene load.
class TextTranslationLoader : public engine::Component {
public:
    static constexpr std::string_view TypeName = "TextTranslationLoader";
    static void Describe(engine::TypeBuilder<TextTranslationLoader>& type);

    /// The text-table entry to show.
    int languageStringIndex = 0;

    /// An authored loader needs an entry of the table and a text label beside it.
    engine::Problem Validate() const;

protected:
    /// Fills the label; later frames leave it alone.
    void OnFirstFrame() override;
};

/// Registers the text table's component types with the global registry.
void RegisterTextTypes();

}  // namespace game
