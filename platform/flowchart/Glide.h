#pragma once

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

namespace flowchart {

/// Carries an object from where it stood at the start to another object's world
/// position and rotation over a span of game time, following the destination if
/// it moves on the way.
class Glide {
public:
    /// `eased` starts and ends the way gently, as a camera would; otherwise the
    /// pace is even.
    explicit Glide(bool eased = false) : eased_(eased) {}

    /// Starts from where `moved` stands at game time `now`.
    void Start(const engine::GameObject& moved, double now);
    /// Places `moved` on its way to `destination` at game time `now`; true once
    /// it has arrived.
    bool Place(engine::GameObject& moved, const engine::GameObject& destination, float duration, double now) const;

private:
    bool eased_;
    engine::Vector3 fromPosition_;
    engine::Quaternion fromRotation_;
    double start_ = 0.0;
};

}  // namespace flowchart
