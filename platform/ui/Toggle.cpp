/*
 * Keeps the on/off flag, the check mark and the change event in step by sending clicks through
 * SetIsOn. Creation shows the mark without running the event.
 */
#include "platform/ui/Toggle.h"

namespace ui {

void Toggle::Describe(engine::TypeBuilder<Toggle>& type) {
    type.Field("interactable", &Toggle::interactable)
        .Field("isOn", &Toggle::isOn)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("graphic", &Toggle::graphic)
        .Operation("Click", &Toggle::Click)
        .Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Click() {
    if (AcceptsClicks()) {
        SetIsOn(!isOn);
    }
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) {
        return;
    }
    // Flag and mark change before the event, so its handlers find the new state already in place.
    isOn = on;
    ShowState();
    onValueChanged.Invoke();
}

void Toggle::OnCreate() { ShowState(); }

void Toggle::ShowState() {
    if (Graphic* mark = graphic.Get()) {
        mark->SetEnabled(isOn);
    }
}

}  // namespace ui
