/*
 * Routes SDL events to the input system while keeping a pointer state for the widgets. Mouse and
 * finger positions are first brought to window pixels with y up, then go through Press, Move or
 * Release, which test them against the portrait frame and convert them to its pixels. A press must
 * be taken before a release counts, and one finger at a time drives the pointer.
 */
#include "app/desktop/InputFeed.h"

#include <SDL.h>

namespace desktop {

namespace {

// Mouse events count window units from the top left, which may differ from pixels. With 2 pixels
// per unit and a height of 1920, the point (50, 100) becomes (100, 1720).
engine::Vector3 FromWindowUnits(int x, int y, const PixelGeometry& window) {
    return {static_cast<float>(x) * window.perUnitX,
            static_cast<float>(window.height) - static_cast<float>(y) * window.perUnitY, 0.0f};
}

// Touch positions are fractions of the window.
engine::Vector3 FromTouch(float x, float y, const PixelGeometry& window) {
    return {x * static_cast<float>(window.width), (1.0f - y) * static_cast<float>(window.height), 0.0f};
}

}  // namespace

void InputFeed::Handle(const SDL_Event& event, const PixelGeometry& window) {
    // Worked out afresh for each event, so a resized window needs no extra handling.
    const PortraitFrame frame = PortraitFrame::In(window.width, window.height);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; they are taken from the finger events instead.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Press(FromWindowUnits(event.button.x, event.button.y, window), frame);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Release(FromWindowUnits(event.button.x, event.button.y, window), frame);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Move(FromWindowUnits(event.motion.x, event.motion.y, window), frame);
            }
            break;
        case SDL_FINGERDOWN:
            // A finger beside the frame does not become the pointer, so the next one in it can.
            if (!finger_ && Press(FromTouch(event.tfinger.x, event.tfinger.y, window), frame)) {
                finger_ = event.tfinger.fingerId;
            }
            break;
        case SDL_FINGERMOTION:
            if (finger_ == event.tfinger.fingerId) {
                Move(FromTouch(event.tfinger.x, event.tfinger.y, window), frame);
            }
            break;
        case SDL_FINGERUP:
            // An empty finger_ equals no id, so fingers that never became the pointer are ignored
            // here and in the motion case.
            if (finger_ == event.tfinger.fingerId) {
                finger_.reset();
                Release(FromTouch(event.tfinger.x, event.tfinger.y, window), frame);
                // Must follow Release, which marks the pointer present when it ends inside the
                // frame; a lifted finger leaves nothing hovering.
                pointer_.present = false;
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                // Only presence is dropped: a held press stays held, so its release still gets
                // through.
                pointer_.present = false;
            }
            break;
        case SDL_KEYDOWN:
            // Holding a key down presses it once; SDL's repeats are dropped.
            if (event.key.repeat == 0) {
                // A phone's back key is the game's Esc.
                const SDL_Keycode key = event.key.keysym.sym == SDLK_AC_BACK ? SDLK_ESCAPE : event.key.keysym.sym;
                // SDL gives an empty name for a key it has none for, and such keys are skipped.
                if (const char* name = SDL_GetKeyName(key); name != nullptr && name[0] != '\0') {
                    input_->PressKey(name);
                }
            }
            break;
        default:
            break;
    }
}

bool InputFeed::Press(engine::Vector3 position, const PortraitFrame& frame) {
    if (!frame.Contains(position)) return false;
    const engine::Vector3 at = frame.FromWindow(position);
    input_->PressPointer(at);
    pointer_ = {at, true, true};
    return true;
}

void InputFeed::Release(engine::Vector3 position, const PortraitFrame& frame) {
    // Only a press the game took ends; one beside the frame never began.
    if (!pointer_.held) return;
    // Converted even when the press ends outside the frame, so the game still sees the release;
    // only the presence flag depends on where it ended.
    const engine::Vector3 at = frame.FromWindow(position);
    input_->ReleasePointer(at);
    pointer_ = {at, false, frame.Contains(position)};
}

void InputFeed::Move(engine::Vector3 position, const PortraitFrame& frame) {
    const bool inside = frame.Contains(position);
    // Hovering beside the frame just hides the pointer, and the input system hears nothing. A held
    // press goes on reporting moves out there, though it no longer counts as present.
    if (!inside && !pointer_.held) {
        pointer_.present = false;
        return;
    }
    pointer_.position = frame.FromWindow(position);
    pointer_.present = inside;
    input_->MovePointer(pointer_.position);
}

}  // namespace desktop
