/*
 * Renders shadow casters into a depth texture as a light sees them and returns the matrix that
 * looks world positions up in it. Init must succeed first; then Render fits a box projection
 * around the casters, or RenderDown uses a fixed perspective, and both pass their matrix to Draw.
 * The texture holds one render at a time, so the next replaces it, and Bind offers it to a shader.
 */
#include "app/desktop/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace desktop {

namespace {

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;
void main() {
    gl_Position = uLightModel * vec4(aPosition, 1.0);
}
)";

const char* const kDepthFragment = R"(
void main() {
}
)";

engine::Vector3 Transformed(const Mat4& m, engine::Vector3 p) {
    return {m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3),
            m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3),
            m.At(2, 0) * p.x + m.At(2, 1) * p.y + m.At(2, 2) * p.z + m.At(2, 3)};
}

// Maps the view-space box from low to high onto OpenGL's clip cube; the view
// looks down -z, so the highest z is nearest.
Mat4 BoxProjection(engine::Vector3 low, engine::Vector3 high) {
    // Fills only the scale and offset, relying on a new Mat4 being the identity. For z from -10 to
    // -2 the scale is -0.25 and the offset -1.5, so -2 lands on -1 (near) and -10 on 1 (far).
    Mat4 result;
    result.At(0, 0) = 2.0f / (high.x - low.x);
    result.At(1, 1) = 2.0f / (high.y - low.y);
    result.At(2, 2) = -2.0f / (high.z - low.z);
    result.At(0, 3) = -(high.x + low.x) / (high.x - low.x);
    result.At(1, 3) = -(high.y + low.y) / (high.y - low.y);
    result.At(2, 3) = (high.z + low.z) / (high.z - low.z);
    return result;
}

}  // namespace

ShadowMap::~ShadowMap() {
    // Init creates the texture before the framebuffer with no return in between, so one check
    // covers both.
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
    }
}

engine::Problem ShadowMap::Init() {
    if (auto problem = program_.Build("shadow depth", kDepthVertex, kDepthFragment)) {
        return problem;
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering on a compared texture blends four comparisons: softer
    // edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes sampling return the outcome of comparing a reference depth with the stored one: 1
    // where the reference is no deeper.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // With no colour attachment, colour drawing and reading are turned off so the framebuffer can
    // count as complete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        return "shadow map: the driver cannot render into a depth texture";
    }
    return std::nullopt;
}

ShadowFit ShadowMap::Render(engine::Quaternion lightRotation, const std::vector<ShadowCaster>& casters) {
    // A directional light has no position, so the view sits at the origin and the box fitted below
    // supplies the offset.
    const Mat4 lightView = ViewFrom({0.0f, 0.0f, 0.0f}, lightRotation);
    constexpr float kFar = std::numeric_limits<float>::max();
    engine::Vector3 low{kFar, kFar, kFar};
    engine::Vector3 high{-kFar, -kFar, -kFar};
    for (const ShadowCaster& caster : casters) {
        const Mat4 toLight = lightView * caster.model;
        // Each bit of corner picks one axis's sign: 5 is binary 101, giving +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 e = caster.halfExtent;
            const engine::Vector3 at =
                Transformed(toLight, {corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z});
            low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
        }
    }
    // A little room so nothing sits exactly on the map's border or its near and
    // far planes.
    const engine::Vector3 margin{0.05f, 0.05f, 0.05f};
    // This also keeps the box from having zero width or depth, which BoxProjection divides by,
    // when a flat caster is seen edge-on.
    low = low - margin;
    high = high + margin;
    const Mat4 worldToMap = Draw(BoxProjection(low, high) * lightView, casters);
    // The wider side sets the texel: a 10 by 6 box on a 2048 map gives 10 / 2048, about 0.005
    // units.
    return {worldToMap, std::max(high.x - low.x, high.y - low.y) / static_cast<float>(size_)};
}

ShadowFit ShadowMap::RenderDown(engine::Vector3 position, float range, const std::vector<ShadowCaster>& casters) {
    // Wide enough for a room's floor below its ceiling light, and little more, to keep texels small.
    constexpr float kFieldOfView = 110.0f;
    const Mat4 lightView = ViewFrom(position, engine::Quaternion::Euler({90.0f, 0.0f, 0.0f}));
    const Mat4 worldToMap = Draw(Perspective(kFieldOfView, 1.0f, 0.05f, std::max(range, 0.1f)) * lightView, casters);
    // Dividing by 360 halves the angle and converts it to radians: 2 * tan(55 degrees) is about
    // 2.86, so a 512 map has texels of about 0.0056 at distance 1.
    const float across = 2.0f * std::tan(kFieldOfView * std::numbers::pi_v<float> / 360.0f);
    return {worldToMap, across / static_cast<float>(size_)};
}

Mat4 ShadowMap::Draw(const Mat4& lightViewProjection, const std::vector<ShadowCaster>& casters) {
    GLint previousFramebuffer = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // Clearing obeys the scissor, so one left on would keep old depths outside its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // Depth testing and depth writes must already be on, as neither is set here.
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces, so open shapes like the plane throw shadows too; the
    // slope-scaled offset keeps lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    program_.Use();
    const GLint model = program_.Uniform("uLightModel");
    for (const ShadowCaster& caster : casters) {
        glUniformMatrix4fv(model, 1, GL_FALSE, (lightViewProjection * caster.model).Data());
        glBindVertexArray(caster.mesh->vertexArray);
        glDrawElements(GL_TRIANGLES, caster.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor == GL_TRUE) {
        glEnable(GL_SCISSOR_TEST);
    }

    // From clip space's -1..1 to the texture's 0..1.
    Mat4 toTexture;
    // The offset sits in the last column, so it is multiplied by w and still comes out right after
    // a perspective divide: -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
    for (int axis = 0; axis < 3; ++axis) {
        toTexture.At(axis, axis) = 0.5f;
        toTexture.At(axis, 3) = 0.5f;
    }
    return toTexture * lightViewProjection;
}

void ShadowMap::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Leaves unit 0 active, whichever unit was just bound.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace desktop
