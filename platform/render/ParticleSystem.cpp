/*
 * Emits, moves and ages particles, and works out how each one looks for its age. Play resets the
 * emission clock and sends a burst through Emit; OnFrame then advances the live particles, drops
 * the dead and passes the particles owed by the rate to the same Emit, which applies the cap. Two
 * flags carry the state: emitting_ ends with the duration, while playing_ lasts until the final
 * particle is gone. Directions and turns come from a running particle number, so the same sequence
 * of calls gives the same picture.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace render {

namespace {

// Fractional part of n times an irrational step: an even, repeatable spread without a random source.
float Spread(std::uint32_t n, double step) {
    // Multiplied in double because a float would lose the fraction once n grows large.
    const double value = static_cast<double>(n) * step;
    return static_cast<float>(value - std::floor(value));
}

std::optional<ParticleBlend> BlendNamed(std::string_view name) {
    if (name == "alpha") return ParticleBlend::Alpha;
    if (name == "additive") return ParticleBlend::Additive;
    return std::nullopt;
}

// How much of its life a particle has spent, 0 to 1; one without a life has spent it all.
float LifeSpent(const Particle& particle) {
    return particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
}

engine::Vector3 HalfSphereDirection(std::uint32_t n) {
    // A height spread evenly from 0 to 1, with the radius that fits it, covers the half sphere
    // evenly; an even angle from the axis would crowd particles around the top. A different step
    // for the angle keeps the two from moving in line.
    const float up = Spread(n, std::numbers::phi - 1.0);
    const float angle = Spread(n, std::numbers::sqrt2 - 1.0) * 2.0f * std::numbers::pi_v<float>;
    const float across = std::sqrt(std::max(0.0f, 1.0f - up * up));
    return {across * std::cos(angle), up, across * std::sin(angle)};
}

}  // namespace

void ParticleSystem::Describe(engine::TypeBuilder<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("endTint", &ParticleSystem::endTint)
        .Field("endScale", &ParticleSystem::endScale)
        .Field("acceleration", &ParticleSystem::acceleration)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .SpriteNameField("sprite", &ParticleSystem::sprite)
        .Field("blend", &ParticleSystem::blend)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Validation(&ParticleSystem::Validate);
}

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    emittingFor_ = 0.0f;
    emissionDebt_ = 0.0f;
    // Comes after the resets but does not depend on them; the burst counts against maxParticles
    // together with particles still alive from an earlier play.
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    // Live particles are kept, and OnFrame goes on moving them because it returns early only when
    // the list is empty as well.
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
    // Stop alone would leave the particles in the list, to show up again when the system is
    // enabled.
    particles_.clear();
}

void ParticleSystem::OnFrame() {
    // A finished burst stays on its object until that goes; most systems in a busy oven are these.
    if (!playing_ && particles_.empty()) return;
    const float step = GetWorld().Time().deltaTime;
    // Runs before emission, so a new particle is first drawn at its origin with age 0 and moves
    // from the next frame. Position uses the velocity from before this frame's acceleration.
    for (Particle& particle : particles_) {
        particle.position += particle.velocity * step;
        particle.velocity += acceleration * step;
        particle.angle += particle.spin * step;
        particle.age += step;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    // Reached after a one-shot system's duration has run out, or after Stop; the system counts as
    // playing until its list empties.
    if (!emitting_) {
        if (particles_.empty()) {
            playing_ = false;
        }
        return;
    }
    // A one-shot system emits only for the part of the frame inside its duration: with duration 1,
    // 0.9 seconds gone and a step of 0.25, it emits for 0.1 seconds.
    const float emitTime = loop ? step : std::clamp(duration - emittingFor_, 0.0f, step);
    emittingFor_ += step;
    // Clamped here as well, since code can set the rate without validation. At 10 a second and a
    // step of 0.25 the debt is 2.5: two are emitted and 0.5 carries over, so the next such frame
    // emits three.
    emissionDebt_ += std::clamp(emissionRate, 0.0f, kMaxEmissionRate) * emitTime;
    const float whole = std::floor(emissionDebt_);
    emissionDebt_ -= whole;
    // The whole part has already left the debt, so particles that do not fit under the cap are
    // dropped rather than emitted later in a rush.
    Emit(static_cast<int>(whole));
    if (!loop && emittingFor_ >= duration) {
        emitting_ = false;
    }
}

engine::Problem ParticleSystem::Validate() const {
    if (duration < 0.0f) {
        return "field \"duration\": must not be negative";
    }
    if (lifetime < 0.0f) {
        return "field \"lifetime\": must not be negative";
    }
    // The negated range test also refuses NaN, which would pass a pair of plain less-than and
    // greater-than checks.
    if (!(emissionRate >= 0.0f && emissionRate <= kMaxEmissionRate)) {
        return "field \"emissionRate\": must be from 0 to " + std::to_string(static_cast<int>(kMaxEmissionRate)) +
               " particles a second";
    }
    if (maxParticles < 0 || maxParticles > kMaxParticles) {
        return "field \"maxParticles\": must be from 0 to " + std::to_string(kMaxParticles);
    }
    if (!(endScale >= 0.0f)) {
        return "field \"endScale\": must not be negative";
    }
    if (!BlendNamed(blend)) {
        return "field \"blend\": \"" + blend + "\" is not one of alpha, additive";
    }
    return std::nullopt;
}

ParticleBlend ParticleSystem::Blend() const { return BlendNamed(blend).value_or(ParticleBlend::Alpha); }

engine::Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = LifeSpent(particle);
    const engine::Color tint = engine::Lerp(engine::Color{}, endTint, t);
    const engine::Color c = particle.color;
    // The fade multiplies the tint's own alpha: halfway through life, an endTint red of 0.5 gives
    // 0.75 of the red, and a tint alpha of 1 gives half the alpha.
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * (1.0f - t)};
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    // Linear in age: size 0.1 with endScale 3 is 0.2 at half life.
    return particle.size * (1.0f + (endScale - 1.0f) * LifeSpent(particle));
}

void ParticleSystem::Emit(int count) {
    const std::size_t cap = static_cast<std::size_t>(std::max(maxParticles, 0));
    // The comparison guards the unsigned subtraction, which would wrap to a huge number if
    // maxParticles were lowered below the live count.
    const std::size_t fits = particles_.size() < cap ? cap - particles_.size() : 0;
    const std::size_t emitted = std::min(static_cast<std::size_t>(std::max(count, 0)), fits);
    // Most frames of a steady stream owe no whole particle; the walk up the parents is for those that do.
    if (emitted == 0) return;
    const engine::WorldPlacement placement = GetTransform().World();
    const engine::Vector3 origin = placement.position;
    const engine::Quaternion rotation = placement.rotation;
    for (std::size_t i = 0; i < emitted; ++i) {
        // Play does not reset the count, so a second burst continues the spread instead of
        // repeating the first one's directions.
        const std::uint32_t n = emittedCount_++;
        // Each starts turned apart from the last and turns at its own pace, every other one backwards.
        const float angle = (Spread(n, std::numbers::inv_pi) * 2.0f - 1.0f) * startRotation;
        // The pace runs from half to one and a half times rotationSpeed: at 90 it is between 45
        // and 135 degrees a second.
        const float spin = rotationSpeed * (0.5f + Spread(n, std::numbers::sqrt3 - 1.0)) * (n % 2 == 0 ? 1.0f : -1.0f);
        // Position and velocity are stored in world space, so particles already in flight do not
        // follow the object when it moves or turns.
        particles_.push_back({origin, rotation * HalfSphereDirection(n) * startSpeed, startColor, startSize, 0.0f,
                              std::max(lifetime, 0.0f), angle, spin});
    }
}

}  // namespace render
