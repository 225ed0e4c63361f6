#pragma once

#include <string_view>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneEvent.h"
#include "platform/ui/Selectable.h"

namespace ui {

/// A push button: pointer down and up on the same interactable button runs onClick.
class Button : public Selectable {
public:
    static constexpr std::string_view TypeName = "Button";
    static void Describe(engine::TypeBuilder<Button>& type);

    engine::SceneEvent onClick;

    /// Runs onClick if the button accepts clicks.
    void Click() override;
    /// For content that switches another button on or off, as a run's start does.
    void SetInteractable(bool value) { interactable = value; }
};

}  // namespace ui
