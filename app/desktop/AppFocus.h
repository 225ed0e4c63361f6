#pragma once

#include <SDL_events.h>

#include <optional>

namespace desktop {

/// Follows the window's focus and visibility through SDL's events and says when the game should be
/// told it went to the background (lost focus, minimised, hidden) or came back.
class AppFocus {
public:
    /// The pause (true) or resume (false) this event causes, if it changes anything.
    std::optional<bool> Handle(const SDL_Event& event);
    /// Nobody can see the window: no frames are drawn and the sound holds.
    bool Minimised() const { return minimised_; }

private:
    bool focused_ = true;
    bool minimised_ = false;
    bool paused_ = false;
};

}  // namespace desktop
