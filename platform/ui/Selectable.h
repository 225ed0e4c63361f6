#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace ui {

/// A widget the pointer can click: a button or a toggle. A click reaches the selectable on the
/// topmost object hit, or on its nearest ancestor that has an active and enabled one.
class Selectable : public engine::Component {
public:
    /// Names the base in messages about fields that reference any button or toggle.
    static constexpr std::string_view TypeName = "Selectable";

    /// False: the widget ignores clicks (and is drawn greyed out).
    bool interactable = true;

    /// The widget takes a click if it is interactable, enabled and on an active object.
    bool AcceptsClicks() const { return interactable && IsActiveAndEnabled(); }
    /// Acts on a click; does nothing unless it accepts clicks.
    virtual void Click() = 0;
};

}  // namespace ui
