/*
 * Turns fed pointer and key events into flags that last until EndFrame, plus a held state that
 * lasts from press to release. BeginFrame compares the world's scene load count with the last one
 * seen and, when they differ, discards the input gathered so far. If a press was still held then,
 * releaseDropped_ makes ReleasePointer swallow the release that belongs to it.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <string>

#include "platform/engine/World.h"

namespace input {

namespace {

// Front ends name keys in their own case ("Space", "space"); components ask in lower case.
std::string LowerCase(std::string_view name) {
    std::string lower(name);
    // Only A to Z change; other bytes, such as those of UTF-8 letters, pass through as they are.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower;
}

}  // namespace

void InputSystem::PressPointer(engine::Vector3 position) {
    if (heldElsewhere_ && heldElsewhere_()) return;
    // A new press must not lose its own release to a drop left over from an earlier scene.
    releaseDropped_ = false;
    pointerPosition_ = position;
    pointerWentDown_ = true;
    pointerHeld_ = true;
}

void InputSystem::ReleasePointer(engine::Vector3 position) {
    // With a press still open or its release due to be dropped, the event goes through even during
    // a hold, or that state would linger.
    if (!pointerHeld_ && !releaseDropped_ && heldElsewhere_ && heldElsewhere_()) return;
    pointerPosition_ = position;
    if (releaseDropped_) {
        releaseDropped_ = false;
        return;
    }
    pointerWentUp_ = true;
    pointerHeld_ = false;
}

void InputSystem::MovePointer(engine::Vector3 position) { pointerPosition_ = position; }

void InputSystem::PressKey(std::string_view name) {
    if (heldElsewhere_ && heldElsewhere_()) return;
    keysWentDown_.insert(LowerCase(name));
}

void InputSystem::SetScreenSize(int width, int height) {
    // Components divide by the screen size; a window minimised to nothing still counts as one pixel.
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

bool InputSystem::KeyWentDown(std::string_view name) const { return keysWentDown_.contains(LowerCase(name)); }

bool InputSystem::SceneShown(const engine::World& world) const { return scenesSeen_ == world.SceneLoadCount(); }

void InputSystem::BeginFrame(engine::World& world) {
    if (SceneShown(world)) return;
    scenesSeen_ = world.SceneLoadCount();
    pointerWentDown_ = false;
    pointerWentUp_ = false;
    if (pointerHeld_) {
        pointerHeld_ = false;
        releaseDropped_ = true;
    }
    keysWentDown_.clear();
}

void InputSystem::EndFrame(engine::World&) {
    pointerWentDown_ = false;
    pointerWentUp_ = false;
    keysWentDown_.clear();
}

}  // namespace input
