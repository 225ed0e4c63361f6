#pragma once

#include <array>
#include <cstdint>
#include <numbers>
#include <vector>

namespace models {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

using Colour = std::array<float, 4>;

inline constexpr float kPi = std::numbers::pi_v<float>;
/// Plain white: a material or vertex colour that leaves the other one as it is.
inline constexpr Colour kWhite{1, 1, 1, 1};

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Colour colour{1, 1, 1, 1};
};

/// An indexed triangle list; triangles wind counter-clockwise seen from outside.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// Where a part sits: scaled, then turned (a unit quaternion x, y, z, w), then moved.
struct Placement {
    Vec3 translation;
    std::array<float, 4> rotation{0, 0, 0, 1};
    Vec3 scale{1, 1, 1};
};

/// A point of a lathe's profile: its distance from the y axis, its height and its colour.
/// Repeating a point makes a crease there.
struct ProfilePoint {
    float radius = 0;
    float y = 0;
    Colour colour{1, 1, 1, 1};
};

/// The profile spun around the y axis in `segments` steps; the seam is doubled so u runs 0..1.
Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments);
/// A simple outline in the x-z plane (each point's y is its z, either winding) made a prism from y0 up
/// to y1, capped both ends.
Mesh Extrude(const std::vector<Vec2>& outline, float y0, float y1);
/// A box of the given size centred on the origin whose edges are rounded with `radius`.
Mesh RoundedBox(Vec3 size, float radius, int cornerSteps);
/// An ellipsoid centred on the origin with the given half axes.
Mesh Ellipsoid(Vec3 halfAxes, int segments, int rings);

/// The mesh moved by a placement, its normals kept perpendicular to the surface.
Mesh Placed(const Mesh& mesh, const Placement& placement);
/// Every vertex painted one colour.
Mesh Painted(Mesh mesh, const Colour& colour);
/// Parts appended into one mesh, each keeping its own vertex colours.
Mesh Merge(const std::vector<Mesh>& parts);

/// Normals recomputed per corner from the faces meeting at its position whose normals lie within
/// `maxAngleDegrees` of the corner's own face, so edges sharper than that stay sharp.
Mesh SmoothNormals(const Mesh& mesh, float maxAngleDegrees);
/// u and v from the x and z of each position, spread over the mesh's bounds.
void ProjectPlanarY(Mesh& mesh);
/// u from the angle around the y axis (one turn is 0..1, seam at +z) and v from the height over the mesh's bounds.
void ProjectCylindrical(Mesh& mesh);

/// A quaternion turning `degrees` around a unit axis.
std::array<float, 4> AxisAngle(Vec3 axis, float degrees);

}  // namespace models
