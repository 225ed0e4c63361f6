#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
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
    float angle = 0.0f;     ///< degrees its picture is turned on the screen
    float spin = 0.0f;      ///< degrees a second it turns by
};

/// How a particle's colour meets what is behind it.
enum class ParticleBlend { Alpha, Additive };

/// Emits particles from its object for the renderer to draw. Play emits a burst at once and then a
/// steady stream for duration seconds of game time (for ever when looping); particles fly straight
/// and die at the end of their lifetime. Directions follow a fixed spread over the half sphere
/// around the object's up axis, so emitting never draws from the game's random source. Over its life a
/// particle fades out, its colour turns towards startColor times endTint and its size towards startSize
/// times endScale; it is drawn as its sprite (a soft dot without one), laid over the scene or added to it.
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
    /// Multiplies the colour by the end of a particle's life (white: no change).
    engine::Color endTint;
    /// Multiplies the size by the end of a particle's life.
    float endScale = 1.0f;
    /// Units a second squared, in the world: negative y falls, positive y rises like heat.
    engine::Vector3 acceleration;
    /// Particles start turned apart, up to this many degrees either way from upright.
    float startRotation = 0.0f;
    /// Degrees a second each particle turns by, every other one the other way.
    float rotationSpeed = 0.0f;
    /// A picture from the content's sprites; empty draws a soft round dot.
    std::string sprite;
    /// "alpha" lays particles over the scene; "additive" adds their light to it, for fire and sparks.
    std::string blend = "alpha";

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
    /// The blend named by blend; alpha for a name that is none (which validation refuses).
    ParticleBlend Blend() const;
    /// A particle as it shows now: its colour faded and tinted and its size scaled for its age.
    engine::Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    /// Authored systems need a lifetime and a duration that are not negative, an emission rate and a
    /// particle cap within their bounds, an end scale that is not negative and a known blend.
    engine::Problem Validate() const;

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
