#pragma once

#include "platform/ads/OfflineAdNetwork.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldSystem.h"

namespace ads {

/// Moves the offline network's time on by each frame's real time, so its latencies, expiries and
/// viewer follow the frames, including a headless run's fixed frame time.
class AdNetworkClock final : public engine::WorldSystem {
public:
    explicit AdNetworkClock(OfflineAdNetwork& network) : network_(network) {}

    void BeginFrame(engine::World& world) override { network_.Advance(world.Time().realDeltaTime); }

private:
    OfflineAdNetwork& network_;
};

}  // namespace ads
