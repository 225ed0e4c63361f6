#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneEvent.h"

namespace ui {

/// One dialog the back key closes: while `dialog` is active in the hierarchy, the key runs
/// `onClose` instead of going back. It sits on the object of a BackKeyHandler; an empty onClose
/// holds the key while the dialog is open (for one that must be answered).
class BackKeyDialog final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "BackKeyDialog";
    static void Describe(engine::TypeBuilder<BackKeyDialog>& type);

    engine::Ref<engine::GameObject> dialog;
    engine::SceneEvent onClose;

    /// The dialog is on screen.
    bool Open() const;
    engine::Problem Validate() const;
};

/// The back key of one screen (Esc, or a phone's back key, which the front end names "escape"):
/// each press closes the first open dialog among the enabled BackKeyDialogs on this object, in
/// their order (list the topmost first), or with none open runs `onBack`, which goes back a screen.
class BackKeyHandler final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "BackKeyHandler";
    static constexpr std::string_view kBackKey = "escape";
    static void Describe(engine::TypeBuilder<BackKeyHandler>& type);

    engine::SceneEvent onBack;

    /// Acts as one press of the back key.
    void Back();

protected:
    /// Reads the key in its frame, after the event system's clicks.
    void OnFrame() override;
};

}  // namespace ui
