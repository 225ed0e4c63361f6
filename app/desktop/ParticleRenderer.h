#pragma once

#include "app/desktop/GlApi.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/GlMath.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/SpriteTextures.h"
#include "platform/engine/Problem.h"
#include "platform/render/ParticleSystem.h"

namespace engine {
class World;
}  // namespace engine

namespace desktop {

/// One particle as it is uploaded: centre and size, colour, and its turn in degrees.
struct ParticleInstance {
    float x, y, z, size;
    float r, g, b, a;
    float angle;
};

/// Particles drawn with one picture and one blend, in one draw.
struct ParticleBatch {
    std::string sprite;  // empty: the soft dot
    render::ParticleBlend blend = render::ParticleBlend::Alpha;
    std::vector<ParticleInstance> instances;
};

/// Every live particle as it shows now, grouped by blend and picture: the laid-over batches first,
/// so the added light of fire and sparks is not dimmed by smoke drawn after it; each blend's
/// batches in the order of their sprite names.
std::vector<ParticleBatch> BatchParticles(const engine::World& world);

/// Draws the particles of every particle system as camera-facing pictures: a sprite from the
/// sprites folder (a soft dot without one, or when it does not load), turned by the particle's
/// angle, laid over the scene or added to it. Depth is tested, not written.
class ParticleRenderer {
public:
    explicit ParticleRenderer(std::filesystem::path spritesFolder) : sprites_(std::move(spritesFolder)) {}
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    /// Builds the shader, the dot's picture and the buffers; a message if the driver refused them.
    engine::Problem Init();
    /// Draws over what the bound framebuffer holds, with its depth; right and up are the camera's.
    void Draw(const engine::World& world, const Mat4& viewProjection, engine::Vector3 right, engine::Vector3 up);

private:
    GlProgram program_;
    SpriteTextures sprites_;
    GLuint dotTexture_ = 0;
    GLuint array_ = 0;
    GLuint corners_ = 0;
    GLuint instances_ = 0;
};

}  // namespace desktop
