#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

namespace render {

/// One live particle, in world space.
struct Particle {
    engine::Vector3 position;
    engine::Vector3 velocity;
    engine::Color color;
    float size = 0.0f;
    float age = 0.0f;       ///< seconds since it was emitted
    float lifetime = 0.0f;  ///< it dies when age reaches this
};

/// Emits particles from its object for the renderer to draw. Play emits a burst at once and then a
/// steady stream for duration seconds of game time (for ever when looping); particles fly straight
/// and die at the end of their lifetime. Directions follow a fixed spread over the half sphere
/// around the object's up axis, so emitting never draws from the game's random source.
class ParticleSystem : public engine::Component {
public:
    static constexpr std::string_view TypeName = "ParticleSystem";
    static void Describe(engine::TypeBuilder<ParticleSystem>& type);

    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    /// Particles per second while emitting.
    float emissionRate = 10.0f;
    /// Particles emitted at once by Play.
    int burstCount = 0;
    float lifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    engine::Color startColor;
    /// Emission pauses while this many particles live.
    int maxParticles = 1000;

    /// Bounds of the authored rate and cap: each particle is memory, and each one drawn costs a frame.
    static constexpr float kMaxEmissionRate = 10000.0f;
    static constexpr int kMaxParticles = 10000;

    /// Starts emitting from the beginning, with a burst; particles already alive live on.
    void Play();
    /// Stops emitting and playing; live particles fly on until they die.
    void Stop();
    /// From Play until Stop, or until a system that does not loop has emitted for its duration and
    /// its last particle has died.
    bool IsPlaying() const { return playing_; }
    /// Adding particles: from Play for duration seconds (for ever when looping), until Stop.
    bool IsEmitting() const { return emitting_; }
    std::span<const Particle> Particles() const { return particles_; }

    /// Authored systems need a lifetime and a duration that are not negative, and an emission rate and
    /// a particle cap within their bounds.
    std::optional<std::string> Validate() const;

protected:
    /// Plays when playOnAwake is set.
    void OnEnable() override;
    /// A disabled or deactivated system stops and its particles vanish.
    void OnDisable() override;
    /// Moves, ages and emits by the frame's game time.
    void OnFrame() override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float emittingFor_ = 0.0f;
    float emissionDebt_ = 0.0f;  // fraction of a particle owed by the emission rate
    std::uint32_t emittedCount_ = 0;
};

}  // namespace render
