/*
 * Gathers the live particles into batches by blend and sprite, then draws each batch as instanced
 * quads that the vertex shader turns towards the camera. Init must succeed before Draw: it makes
 * the program, the fallback dot and a vertex array that joins one fixed quad with a buffer of
 * per-particle data. Draw refills that one instance buffer for each batch, and the blend function
 * it sets has to match what the fragment shader writes for that blend.
 */
#include "app/desktop/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/engine/World.h"

namespace desktop {

namespace {

// The corner is turned first, then laid along the camera's right and up axes and scaled by the
// size in w: with size 2 and no turn, corner (0.5, 0.5) lands 1 right of and 1 above the centre.
// Texture coordinates come from the unturned corner, so the picture turns with the quad.
const char* const kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aAngle;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    float turn = radians(aAngle);
    vec2 corner = vec2(cos(turn) * aCorner.x - sin(turn) * aCorner.y, sin(turn) * aCorner.x + cos(turn) * aCorner.y);
    vec3 world = aCenterSize.xyz + (uRight * corner.x + uUp * corner.y) * aCenterSize.w;
    // Rows of a sprite run from its top.
    vTexCoord = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The sprite holds its colour with alpha multiplied in, and so does what this writes: laid over
// with (1, 1 - alpha), added with (alpha, 1), where alpha is then only the particle's fade.
const char* const kFragment = R"(
in vec2 vTexCoord;
in vec4 vColor;
uniform sampler2D uSprite;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    vec4 picture = texture(uSprite, vTexCoord);
    float alpha = mix(vColor.a * picture.a, vColor.a, uAdditive);
    vec3 colour = vColor.rgb * picture.rgb * mix(vColor.a, 1.0, uAdditive);
    fragColor = vec4(colour, alpha);
}
)";

constexpr int kDotSide = 32;

// The soft dot as a picture, alpha multiplied in: full out to a fifth of its width from the
// middle, then easing to clear at its edge.
std::vector<std::uint8_t> DotPixels() {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(kDotSide * kDotSide * 4);
    for (int y = 0; y < kDotSide; ++y) {
        for (int x = 0; x < kDotSide; ++x) {
            // Distances are taken from the pixel's centre, as a fraction of the picture's width
            // from its middle.
            const float dx = (static_cast<float>(x) + 0.5f) / kDotSide - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDotSide - 0.5f;
            // t runs from 0 at distance 0.2 to 1 at 0.5. The clamp keeps the corners, which lie
            // further out than 0.5, fully clear.
            const float t = std::clamp((std::hypot(dx, dy) - 0.2f) / 0.3f, 0.0f, 1.0f);
            // A smoothstep turned round: t = 0 gives 255, t = 0.5 about half of that, and t = 1
            // gives 0, with no visible edge at either end.
            const auto value = static_cast<std::uint8_t>(std::lround((1.0f - t * t * (3.0f - 2.0f * t)) * 255.0f));
            pixels.insert(pixels.end(), {value, value, value, value});
        }
    }
    return pixels;
}

}  // namespace

std::vector<ParticleBatch> BatchParticles(const engine::World& world) {
    // The map's order is the drawing order. Pairs compare by blend first, so laid-over batches
    // come before added ones only while Alpha's value is lower than Additive's in the enum.
    std::map<std::pair<render::ParticleBlend, std::string>, std::vector<ParticleInstance>> grouped;
    world.ForEachLive<render::ParticleSystem>([&grouped](const render::ParticleSystem& system) {
        // Leaves before the map is touched; otherwise a system without particles would create an
        // empty batch.
        if (system.Particles().empty()) return;
        std::vector<ParticleInstance>& batch = grouped[{system.Blend(), system.sprite}];
        for (const render::Particle& particle : system.Particles()) {
            const engine::Color c = system.ColorOf(particle);
            // The values are matched to ParticleInstance's fields by position, so this order must
            // follow the struct.
            batch.push_back({particle.position.x, particle.position.y, particle.position.z, system.SizeOf(particle),
                             c.r, c.g, c.b, c.a, particle.angle});
        }
    });
    std::vector<ParticleBatch> batches;
    for (auto& [key, instances] : grouped) {
        batches.push_back({key.second, key.first, std::move(instances)});
    }
    return batches;
}

ParticleRenderer::~ParticleRenderer() {
    if (dotTexture_ != 0) glDeleteTextures(1, &dotTexture_);
    // Init makes the array and both buffers together, so one test covers all three; they are still
    // 0 if the shader failed to build.
    if (array_ != 0) {
        glDeleteVertexArrays(1, &array_);
        glDeleteBuffers(1, &corners_);
        glDeleteBuffers(1, &instances_);
    }
}

engine::Problem ParticleRenderer::Init() {
    if (auto problem = program_.Build("particle", kVertex, kFragment)) {
        return problem;
    }
    const std::vector<std::uint8_t> dot = DotPixels();
    dotTexture_ = UploadTexture(GL_RGBA8, kDotSide, kDotSide, GL_RGBA, dot.data());

    glGenVertexArrays(1, &array_);
    glGenBuffers(1, &corners_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(array_);
    // Two triangles, both counter-clockwise, sharing the diagonal from bottom left to top right.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    FloatAttribute(0, 2, 2 * sizeof(float), 0);
    // An attribute remembers the buffer bound when it is set up, so slot 0 reads the corners and
    // slots 1 to 3 read the instances.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    FloatAttribute(1, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, x));
    FloatAttribute(2, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, r));
    FloatAttribute(3, 1, sizeof(ParticleInstance), offsetof(ParticleInstance, angle));
    for (GLuint slot = 1; slot <= 3; ++slot) {
        // Moves on once per particle instead of once per corner, so the six corners of a quad
        // share the same values.
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
    return std::nullopt;
}

void ParticleRenderer::Draw(const engine::World& world, const Mat4& viewProjection, engine::Vector3 right,
                            engine::Vector3 up) {
    const std::vector<ParticleBatch> batches = BatchParticles(world);
    if (batches.empty()) return;
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
    glUniform3f(program_.Uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(program_.Uniform("uUp"), up.x, up.y, up.z);
    glUniform1i(program_.Uniform("uSprite"), 0);
    const GLint additive = program_.Uniform("uAdditive");
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(array_);
    // The vertex array does not keep this binding, and the glBufferData calls in the loop write to
    // whichever buffer is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glEnable(GL_BLEND);
    // Particles are still hidden by nearer solid things but leave no depth behind, so they do not
    // cut holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const ParticleBatch& batch : batches) {
        const GLuint sprite = batch.sprite.empty() ? 0 : sprites_.Find(batch.sprite).texture;
        glBindTexture(GL_TEXTURE_2D, sprite != 0 ? sprite : dotTexture_);
        const bool adds = batch.blend == render::ParticleBlend::Additive;
        glUniform1f(additive, adds ? 1.0f : 0.0f);
        if (adds) {
            // The shader leaves the fade out of the colour here and the blend applies it: colour
            // 0.8 with a fade of 0.5 adds 0.4 to the scene.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            // The fade and the sprite's alpha are already in the colour: sprite colour 0.4 and
            // alpha 0.5, under a white particle with a fade of 0.5, add 0.2 and keep 0.75 of the
            // scene.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        // Gives the buffer new storage for each batch, so draws already issued keep the data they
        // were given.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(ParticleInstance)),
                     batch.instances.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(batch.instances.size()));
    }
    // Clearing the depth buffer obeys this mask too, so leaving it off would keep old depth into
    // the next frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

}  // namespace desktop
