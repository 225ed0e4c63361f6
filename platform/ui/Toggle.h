#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneEvent.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ui {

/// An on/off switch: a click flips isOn and runs onValueChanged.
class Toggle : public Selectable {
public:
    static constexpr std::string_view TypeName = "Toggle";
    static void Describe(engine::TypeBuilder<Toggle>& type);

    bool isOn = true;
    engine::SceneEvent onValueChanged;
    /// The check mark: enabled while the toggle is on. May be unset.
    engine::Ref<Graphic> graphic;

    /// Flips the state if the toggle accepts clicks.
    void Click() override;
    /// Sets the state; onValueChanged runs only when it changed.
    void SetIsOn(bool on);

protected:
    /// Shows the check mark for the authored state.
    void OnCreate() override;

private:
    void ShowState();
};

}  // namespace ui
