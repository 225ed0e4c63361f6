/*
 * Moves a darkness value between 0 and 1 according to whether a load is waiting.
 */
#include "platform/engine/SceneFade.h"

#include <algorithm>

namespace engine {

namespace {

// Sums of frame steps land a hair short of a whole.
constexpr float kTolerance = 1e-4f;

}  // namespace

void SceneFade::SetDuration(float seconds) {
    duration_ = std::max(seconds, 0.0f);
    if (duration_ == 0.0f) {
        // Advance does nothing at zero duration, so darkness left over from a running fade would
        // otherwise stay on screen.
        darkness_ = 0.0f;
    }
}

void SceneFade::Advance(float realSeconds, bool loadWaiting) {
    if (duration_ == 0.0f) {
        return;
    }
    // Each direction gets half the duration: with 2 seconds set, a 0.25 second frame moves
    // darkness by 0.25.
    const float step = std::max(realSeconds, 0.0f) / (duration_ * 0.5f);
    darkness_ = std::clamp(darkness_ + (loadWaiting ? step : -step), 0.0f, 1.0f);
    if (darkness_ >= 1.0f - kTolerance) {
        darkness_ = 1.0f;
    }
}

bool SceneFade::Black() const { return duration_ == 0.0f || darkness_ >= 1.0f; }

}  // namespace engine
