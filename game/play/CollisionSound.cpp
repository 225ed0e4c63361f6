#include "game/play/CollisionSound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace game {

void CollisionSound::OnFirstFrame() { audioSource_ = Object().GetComponent<audio::AudioSource>(); }

void CollisionSound::OnCollisionEnter(const engine::Collision& collision) {
    const float speed = collision.relativeVelocity.Length();
    // Collisions also arrive before the first frame, when there is no source yet.
    if (speed < minRelativeVelocityMag || !audioSource_) {
        return;
    }
    const float t =
        std::clamp((speed - minRelativeVelocityMag) / (maxRelativeVelocityMag - minRelativeVelocityMag), 0.0f, 1.0f);
    audioSource_->volume = minVolume + (maxVolume - minVolume) * t;
    audioSource_->Play();
}

}  // namespace game
