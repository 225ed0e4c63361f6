/*
 * Folds SDL's app and window events into two flags, focus and visibility, and reports a pause or
 * resume only when their combined result changes. Events that touch neither flag leave early with
 * no result.
 */
#include "app/desktop/AppFocus.h"

namespace desktop {

std::optional<bool> AppFocus::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            minimised_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    break;
                default:
                    return std::nullopt;
            }
            break;
        default:
            return std::nullopt;
    }
    // One cause can bring two events: if a minimise is followed by a loss of focus, the first
    // reports a pause and the second nothing. A resume needs both flags to be good again.
    const bool paused = !focused_ || minimised_;
    if (paused == paused_) {
        return std::nullopt;
    }
    paused_ = paused;
    return paused;
}

}  // namespace desktop
