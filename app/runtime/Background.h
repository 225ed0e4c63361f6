#pragma once

#include "platform/engine/Clock.h"

namespace engine {
class World;
}

namespace app {

/// The wall clock of a run without a real one: it starts at the given time and moves only when
/// told, by each frame's real time and by time spent in the background.
class SteppedClock final : public engine::Clock {
public:
    explicit SteppedClock(engine::Ticks start) : utc_(start) {}
    engine::Ticks UtcNow() const override { return utc_; }
    engine::Ticks LocalNow() const override { return utc_; }
    void Advance(engine::Ticks ticks) { utc_ += ticks; }

private:
    engine::Ticks utc_;
};

/// The game goes to the background for `away` and comes back, as when the player switches to
/// another app: every component hears the pause, the clock moves on, then they hear the resume.
void SpendTimeInBackground(engine::World& world, SteppedClock& clock, engine::Ticks away);

}  // namespace app
