#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace audio {
class AudioSource;
}

namespace game {

/// Plays its object's audio source on every hard enough impact, louder the faster the impact.
class CollisionSound final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "CollisionSound";

    /// Slower impacts are silent.
    static constexpr float minRelativeVelocityMag = 6.0f;
    /// Impacts this fast or faster play at full volume.
    static constexpr float maxRelativeVelocityMag = 9.0f;
    static constexpr float minVolume = 0.2f;
    static constexpr float maxVolume = 0.8f;

protected:
    void OnFirstFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<audio::AudioSource> audioSource_;
};

}  // namespace game
