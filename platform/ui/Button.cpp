/*
 * Describes a button and runs its onClick; Click checks AcceptsClicks itself, so calls from
 * content obey it too.
 */
#include "platform/ui/Button.h"

namespace ui {

void Button::Describe(engine::TypeBuilder<Button>& type) {
    type.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Operation("Click", &Button::Click)
        .Operation("SetInteractable", &Button::SetInteractable);
}

void Button::Click() {
    if (AcceptsClicks()) {
        onClick.Invoke();
    }
}

}  // namespace ui
