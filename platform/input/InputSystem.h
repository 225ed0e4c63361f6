#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/WorldSystem.h"

namespace input {

/// The pointer, keys and screen size as components read them during a frame. The front end, tests and
/// the self-playing bot feed it before a frame; the "this frame" flags are cleared when the frame ends.
/// Positions are in screen pixels, x to the right and y upwards, z unused.
class InputSystem final : public engine::WorldSystem {
public:
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;

    /// The primary pointer (left mouse button or first touch) went down at position.
    void PressPointer(engine::Vector3 position);
    /// The primary pointer went up at position.
    void ReleasePointer(engine::Vector3 position);
    /// The pointer moved without a press or release.
    void MovePointer(engine::Vector3 position);
    /// A key went down, by name such as "space" or "escape"; names compare without regard to case.
    void PressKey(std::string_view name);
    void SetScreenSize(int width, int height);
    /// While held answers true (a full-screen ad is on screen) presses and keys are ignored; a
    /// release still ends a press made before, so nothing stays held.
    void HoldInputWhile(std::function<bool()> held) { heldElsewhere_ = std::move(held); }

    bool PointerWentDown() const { return pointerWentDown_; }
    bool PointerWentUp() const { return pointerWentUp_; }
    /// Between a press and its release.
    bool PointerHeld() const { return pointerHeld_; }
    engine::Vector3 PointerPosition() const { return pointerPosition_; }
    /// The key went down this frame.
    bool KeyWentDown(std::string_view name) const;
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    /// A press fed now reaches the world's scene: the scene has had a frame on screen since it loaded.
    bool SceneShown(const engine::World& world) const;

    /// On the first frame of a new scene, drops the presses and keys fed before it: they were made
    /// while the player still saw the scene before (a press still held ends without a release).
    void BeginFrame(engine::World& world) override;
    /// Clears what happened this frame; the position, held state and screen size stay.
    void EndFrame(engine::World& world) override;

private:
    engine::Vector3 pointerPosition_{};
    bool pointerWentDown_ = false;
    bool pointerWentUp_ = false;
    bool pointerHeld_ = false;
    bool releaseDropped_ = false;  // the press still held began before this scene
    std::uint64_t scenesSeen_ = 0;
    std::set<std::string, std::less<>> keysWentDown_;
    int screenWidth_ = kDefaultScreenWidth;
    int screenHeight_ = kDefaultScreenHeight;
    std::function<bool()> heldElsewhere_;
};

}  // namespace input
