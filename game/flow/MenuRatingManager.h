#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace flowchart {
class Flowchart;
}

namespace game {

/// The main menu's two-step rating prompt; the menu's flowchart shows and hides its panels.
class MenuRatingManager final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "MenuRatingManager";
    static void Describe(engine::TypeBuilder<MenuRatingManager>& type);

    engine::Ref<flowchart::Flowchart> flowchart;

    /// "ShowRate1" while the prompt is due, else "HideRate".
    void ShowMenuOrRate();
    /// "ShowRate2": the second question.
    void ShowRate2();
    /// Records the prompt as answered, for good, and sends "HideRate".
    void HideRateAfterAsked();
    /// Opens the store app's page, the store's web page if that fails, then closes the prompt.
    void OpenRatingStore();

    engine::Problem Validate() const;
};

}  // namespace game
