#pragma once

#include <SDL_events.h>

#include <optional>

#include "app/desktop/CanvasRenderer.h"
#include "app/desktop/PortraitFrame.h"
#include "app/desktop/Window.h"
#include "platform/input/InputSystem.h"

namespace desktop {

/// Turns SDL's mouse, touch and key events into the input system's pointer and keys: the left mouse
/// button or the first finger down is the primary pointer, in the portrait frame's pixels with y up;
/// keys go by SDL's key names ("Space", "Escape", "F12"), a phone's back key as "Escape". A press beside
/// the frame does nothing; a press held on past its edge is held to the edge, so a swipe can end there.
class InputFeed {
public:
    explicit InputFeed(input::InputSystem& input) : input_(&input) {}

    void Handle(const SDL_Event& event, const PixelGeometry& window);
    /// Where the pointer is, for buttons to show hover and press.
    const PointerState& Pointer() const { return pointer_; }

private:
    /// Positions are in window pixels, y up. Press answers whether the game took it.
    bool Press(engine::Vector3 position, const PortraitFrame& frame);
    void Release(engine::Vector3 position, const PortraitFrame& frame);
    void Move(engine::Vector3 position, const PortraitFrame& frame);

    input::InputSystem* input_;
    PointerState pointer_;
    std::optional<SDL_FingerID> finger_;  // the finger that is the primary pointer
};

}  // namespace desktop
