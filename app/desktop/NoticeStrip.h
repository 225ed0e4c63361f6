#pragma once

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace desktop {

/// A short message for the player (the saved game cannot be kept), drawn as a strip of text along
/// the top of the picture for a few seconds. It is an interface of its own in the world, above
/// every scene's and kept across scene loads; the pointer passes through it.
class NoticeStrip {
public:
    static constexpr double kShownSeconds = 8.0;

    /// Shows text from now on, in place of a notice still showing.
    void Show(engine::World& world, const std::string& text);
    /// Counts real time; the strip goes when its time is up.
    void Advance(engine::World& world, double realSeconds);
    bool Showing() const { return strip_ != nullptr; }

private:
    engine::GameObject* strip_ = nullptr;
    double secondsLeft_ = 0.0;
};

}  // namespace desktop
