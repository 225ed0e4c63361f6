/*
 * Copies a text-table entry into the label beside the component on its first frame. Describe ties
 * the index field to Validate, which reports a bad index or a missing label as a problem;
 * OnFirstFrame looks the label up again and only logs if there is none.
 */
#include "game/text/TextTranslationLoader.h"

#include "game/text/Language.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/ui/Text.h"

namespace game {

void TextTranslationLoader::Describe(engine::TypeBuilder<TextTranslationLoader>& type) {
    type.Field("languageStringIndex", &TextTranslationLoader::languageStringIndex)
        .Validation(&TextTranslationLoader::Validate);
}

engine::Problem TextTranslationLoader::Validate() const {
    // Stricter than CheckEntryOrNothing: a negative index is a problem here too, as a label has no
    // "none" case.
    if (languageStringIndex < 0 || languageStringIndex >= Language::kEntryCount) {
        return "field \"languageStringIndex\": " + std::to_string(languageStringIndex) +
               " is not an entry of the text table (0 to " + std::to_string(Language::kEntryCount - 1) + ")";
    }
    if (Object().GetComponent<ui::Text>() == nullptr) {
        return "its object has no Text to fill";
    }
    return std::nullopt;
}

void TextTranslationLoader::OnFirstFrame() {
    auto* label = Object().GetComponent<ui::Text>();
    if (label == nullptr) {
        engine::Service<engine::Log>::Get().Write("TextTranslationLoader on \"" + Object().Path() +
                                                  "\": no Text on its object");
        return;
    }
    // Replaces whatever text the label held before.
    label->text = Language::GetString(languageStringIndex);
}

void RegisterTextTypes() { engine::Registry::Global().Register<TextTranslationLoader>(); }

}  // namespace game
