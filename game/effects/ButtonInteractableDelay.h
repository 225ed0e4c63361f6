#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Button.h"

namespace game {

/// Keeps its object's button from taking clicks for delay seconds of game time after each enable,
/// so a button that has just appeared is not pressed by a tap meant for what was there before.
class ButtonInteractableDelay final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "ButtonInteractableDelay";
    static void Describe(engine::TypeBuilder<ButtonInteractableDelay>& type);

    float delay = 3.0f;

    engine::Problem Validate() const;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void TakeButton();

    engine::Ref<ui::Button> button_;
    float elapsed_ = 0.0f;
};

}  // namespace game
