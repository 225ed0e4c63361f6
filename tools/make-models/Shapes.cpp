#include <algorithm>
#include <cmath>

#include "Shapes.h"

namespace models {

Material Surface(const char* name, Colour base, float metallic, float roughness, Vec3 emissive, bool blend) {
    return {name, base, metallic, roughness, emissive, blend, std::nullopt};
}

Part Single(const char* name, Mesh mesh, Material material) { return {name, std::move(mesh), std::move(material), {}}; }

Placement At(Vec3 translation, std::array<float, 4> rotation, Vec3 scale) { return {translation, rotation, scale}; }

Mesh Box(Vec3 centre, Vec3 size, const Colour& colour) {
    const float x = size.x * 0.5f;
    const float z = size.z * 0.5f;
    return Painted(Placed(Extrude({{-x, -z}, {x, -z}, {x, z}, {-x, z}}, -size.y * 0.5f, size.y * 0.5f), At(centre)),
                   colour);
}

Mesh Lump(Vec3 centre, Vec3 halfAxes, const Colour& colour, std::array<float, 4> rotation) {
    // Seen from a few metres away, big lumps need a few more facets than small ones to look round; the
    // middle axis says how big, so a long thin lump stays cheap.
    std::array<float, 3> axes{halfAxes.x, halfAxes.y, halfAxes.z};
    std::sort(axes.begin(), axes.end());
    const int segments = axes[1] > 0.1f ? 20 : axes[1] > 0.035f ? 12 : 8;
    return Painted(Placed(Ellipsoid(halfAxes, segments, segments / 2 + 1), At(centre, rotation)), colour);
}

Mesh FrontQuad(float x0, float y0, float x1, float y1, float z, const Colour& colour) {
    Mesh quad;
    const Vec3 normal{0, 0, -1};
    quad.vertices = {{{x0, y0, z}, normal, {0, 0}, colour},
                     {{x1, y0, z}, normal, {1, 0}, colour},
                     {{x1, y1, z}, normal, {1, 1}, colour},
                     {{x0, y1, z}, normal, {0, 1}, colour}};
    // Counter-clockwise seen from -z.
    quad.indices = {0, 2, 1, 0, 3, 2};
    return quad;
}

Mesh Ring(float radius, float tube, const Colour& colour, int segments) {
    std::vector<ProfilePoint> profile;
    const int steps = 8;
    // Up the outside and down the inside, so every normal points out of the tube.
    for (int i = 0; i <= steps; ++i) {
        const float angle = -kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(steps);
        profile.push_back({radius + tube * std::cos(angle), tube * std::sin(angle), colour});
    }
    return Lathe(profile, segments);
}

Model Matte(const char* name, Mesh mesh, float roughness) {
    return {name, {Single(name, std::move(mesh), Surface("matte", {1, 1, 1, 1}, 0.0f, roughness))}};
}

}  // namespace models
