#pragma once

#include <cstdint>

namespace engine {

/// Time as components read it.
struct FrameTime {
    /// Fixed length of one physics step, in game time.
    static constexpr float kPhysicsStep = 0.02f;

    float deltaTime = 0.0f;      ///< this frame's game time: real time times the game speed, capped
    float realDeltaTime = 0.0f;  ///< this frame's real time, untouched by the game speed
    double time = 0.0;           ///< game time since the world started
    double realTime = 0.0;       ///< real time since the world started
    std::int64_t frameCount = 0;
    int physicsStepsThisFrame = 0;
};

}  // namespace engine
