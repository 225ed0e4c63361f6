/*
 * Sends a press of the back key either to the first open dialog listed on the object or to the
 * screen's own onBack. OnFrame detects the press and calls Back, which asks each BackKeyDialog in
 * component order whether it is open.
 */
#include "platform/ui/BackKeyHandler.h"

#include "platform/engine/FieldChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

namespace ui {

void BackKeyDialog::Describe(engine::TypeBuilder<BackKeyDialog>& type) {
    type.Field("dialog", &BackKeyDialog::dialog)
        .Field("onClose", &BackKeyDialog::onClose)
        .Validation(&BackKeyDialog::Validate);
}

bool BackKeyDialog::Open() const { return dialog && dialog->ActiveInHierarchy(); }

engine::Problem BackKeyDialog::Validate() const { return engine::checks::RequireObject(dialog, "dialog"); }

void BackKeyHandler::Describe(engine::TypeBuilder<BackKeyHandler>& type) {
    type.Field("onBack", &BackKeyHandler::onBack);
}

void BackKeyHandler::Back() {
    for (const auto& component : Object().Components()) {
        const auto* entry = dynamic_cast<const BackKeyDialog*>(component.get());
        if (entry != nullptr && !entry->IsDestroyed() && entry->Enabled() && entry->Open()) {
            entry->onClose.Invoke();
            // Returning at once keeps one press to one dialog, even when onClose is empty, and
            // leaves the component list alone after the event has run.
            return;
        }
    }
    onBack.Invoke();
}

void BackKeyHandler::OnFrame() {
    const auto* input = GetWorld().FindSystem<input::InputSystem>();
    // Without an input system in the world, the key is simply not read.
    if (input != nullptr && input->KeyWentDown(kBackKey)) {
        Back();
    }
}

}  // namespace ui
