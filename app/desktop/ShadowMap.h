#pragma once

#include <string>
#include <vector>

#include "app/desktop/GlMath.h"
#include "app/desktop/GlProgram.h"
#include "platform/engine/Problem.h"

namespace desktop {

/// One shape that throws a shadow: its placement, its shape and how far its
/// shape reaches from the origin along each axis before placement.
struct ShadowCaster {
    Mat4 model;
    const GlMesh* mesh;
    engine::Vector3 halfExtent;
};

/// Where a rendered map lies: world positions to its coordinates (0 to 1, depth
/// last), and one texel's width in world units.
struct ShadowFit {
    Mat4 worldToMap;
    float texel = 0.0f;
};

/// The depth a light sees of the shapes that throw shadows, for the lit shader
/// to compare against with filtering: the key directional light's fitted to
/// them all, a room light's looking down from it over what lies below.
class ShadowMap {
public:
    /// A square map of size texels along each side.
    explicit ShadowMap(int size) : size_(size) {}
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Builds the depth program, texture and framebuffer; a message if the driver
    /// refused them.
    engine::Problem Init();
    /// Renders the casters' depth as seen along the light's rotation, fitted to
    /// them. Leaves the bound framebuffer, viewport and scissor as it found them.
    ShadowFit Render(engine::Quaternion lightRotation, const std::vector<ShadowCaster>& casters);
    /// Renders the casters' depth as seen from a light at position looking
    /// straight down, out to range; the texel is its width one unit away. Leaves
    /// the same state as Render.
    ShadowFit RenderDown(engine::Vector3 position, float range, const std::vector<ShadowCaster>& casters);
    /// Binds the depth texture, compared on sampling, to the texture unit.
    void Bind(int unit) const;

private:
    /// Draws the casters' depth through the light's view and projection into the
    /// map; returns the matrix from world positions to the map's coordinates.
    Mat4 Draw(const Mat4& lightViewProjection, const std::vector<ShadowCaster>& casters);

    int size_;
    GlProgram program_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

}  // namespace desktop
