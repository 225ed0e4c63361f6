/*
 * Measures meshes from the shape builders against values worked out by hand: enclosed volume,
 * winding, normals and texture coordinates. The main test sends a table of solids through one loop
 * over their triangles, with the small vector helpers doing the geometry. The others fold two
 * triangles to probe normal smoothing, project coordinates onto a can and a slab, and check which
 * way a flat quad faces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/make-models/Mesh.h"
#include "tools/make-models/Shapes.h"

namespace {

using models::Mesh;
using models::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// One row of the table. The tolerance is a fraction of the volume, not an absolute error, and
// convex switches on the test against the centre, which a solid with a hollow or a hole could fail
// although it is sound.
struct Solid {
    std::string name;
    Mesh mesh;
    std::size_t vertices;  ///< 0 where the count is not the point
    float volume;
    float tolerance;
    bool convex;
};

// Each operation's solid is closed, wound outwards, with unit normals that agree with its faces.
TEST(Mesh, SolidsAreClosedAndFaceOutwards) {
    // Points are radius and height. The doubled points at radius 1 give cap and side their own
    // vertices at the rim, so each can keep its own normal; six points times 17 columns make 102
    // vertices, the seam column being repeated.
    const std::vector<models::ProfilePoint> cylinder = {{0, -1}, {1, -1}, {1, -1}, {1, 1}, {1, 1}, {0, 1}};
    // Area of the regular 16-gon in a unit circle, about 3.06. Times the height 2 this gives 6.12,
    // where a true cylinder would have 6.28.
    const float sixteenGon = 0.5f * 16 * std::sin(2 * kPi / 16);
    // Each flat length is the side less two radii: 1 - 0.4, 2 - 0.4 and 3 - 0.4. The volume adds
    // the inner block, slabs on its six faces, twelve quarter cylinders that make three whole
    // ones, and eight corners that make one sphere: about 5.80 against 6 for the sharp box.
    const float a = 0.6f, b = 1.6f, c = 2.6f, r = 0.2f;  // the rounded box's flat parts and radius
    const float roundedBox =
        a * b * c + 2 * r * (a * b + b * c + a * c) + kPi * r * r * (a + b + c) + 4.0f / 3 * kPi * r * r * r;
    const std::vector<models::Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Solid solids[] = {
        {"creased lathe", models::Lathe(cylinder, 16), 6 * 17, sixteenGon * 2, 1e-4f, true},
        {"smoothed lathe", models::SmoothNormals(models::Lathe(cylinder, 16), 45), 0, sixteenGon * 2, 1e-4f, true},
        {"ellipsoid", models::Ellipsoid({1, 2, 1}, 48, 24), 49 * 25, 4.0f / 3 * kPi * 2, 0.02f, true},
        {"rounded box", models::RoundedBox({1, 2, 3}, r, 6), 0, roundedBox, 0.01f, true},
        {"extruded L", models::Extrude(ell, 0, 0.5f), 0, 1.5f, 1e-4f, false},
        {"box", models::Box({1, 2, 3}, {0.5f, 1, 2}, {}), 24, 1.0f, 1e-4f, true},
        {"lump", models::Lump({0, 1, 0}, {0.2f, 0.1f, 0.3f}, {}, models::AxisAngle({0, 0, 1}, 30)), 0,
         4.0f / 3 * kPi * 0.006f, 0.1f, true},
        // An octagonal tube swept round a 24-gon.
        {"ring", models::Ring(1, 0.2f, {}, 24), 0, 2 * std::sqrt(2.0f) * 0.04f * 24 * std::sin(kPi / 12), 0.01f, false},
    };
    for (const Solid& solid : solids) {
        SCOPED_TRACE(solid.name);
        const Mesh& mesh = solid.mesh;
        if (solid.vertices) {
            EXPECT_EQ(mesh.vertices.size(), solid.vertices);
        }
        Vec3 centre{};
        for (const auto& v : mesh.vertices)
            centre = {centre.x + v.position.x, centre.y + v.position.y, centre.z + v.position.z};
        const float n = static_cast<float>(mesh.vertices.size());
        centre = {centre.x / n, centre.y / n, centre.z / n};
        // Faults are counted over the whole solid and checked after the loop, so a bad mesh gives
        // one failure per kind instead of one per corner.
        float volume = 0;
        int disagreeing = 0;
        int inward = 0;
        int notUnit = 0;
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const Vec3 p[] = {mesh.vertices[mesh.indices[t]].position, mesh.vertices[mesh.indices[t + 1]].position,
                              mesh.vertices[mesh.indices[t + 2]].position};
            // Signed volume of the tetrahedron from the origin to this triangle. Parts outside the
            // solid cancel out, wherever the origin lies.
            volume += Dot(p[0], Cross(p[1], p[2])) / 6;
            // Left unnormalised, since the sign of the dot product is what counts. A triangle
            // without area gives 0 and is counted as disagreeing.
            const Vec3 face = Cross(Sub(p[1], p[0]), Sub(p[2], p[0]));
            for (int k = 0; k < 3; ++k) {
                const Vec3 normal = mesh.vertices[mesh.indices[t + static_cast<std::size_t>(k)]].normal;
                if (std::fabs(std::sqrt(Dot(normal, normal)) - 1) > 1e-4f) ++notUnit;
                if (Dot(normal, face) <= 0) ++disagreeing;
                if (solid.convex && Dot(normal, Sub(p[k], centre)) <= 0) ++inward;
            }
        }
        // The divergence theorem gives the enclosed volume only for a closed, outward-wound surface.
        EXPECT_NEAR(volume, solid.volume, solid.volume * solid.tolerance);
        EXPECT_EQ(notUnit, 0);
        EXPECT_EQ(disagreeing, 0);
        EXPECT_EQ(inward, 0);
    }
}

// Two triangles folded along a shared edge: below the threshold the edge's corners share the
// bisecting normal, above it each keeps its face's normal.
TEST(Mesh, SmoothNormalsAverageOnlyBelowTheAngle) {
    struct Case {
        float fold;
        float threshold;
        bool smooth;
    };
    // The 60 degree fold appears with thresholds on both sides of it, so the comparison decides
    // and not the fold alone.
    const Case cases[] = {{20, 30, true}, {60, 30, false}, {60, 75, true}, {89, 40, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.fold) + " degrees, threshold " + std::to_string(test.threshold));
        const float angle = test.fold * kPi / 180;
        Mesh mesh;
        for (const Vec3 p :
             {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0.5f, 0, -1}, Vec3{0.5f, -std::sin(angle), std::cos(angle)}}) {
            models::Vertex vertex;
            vertex.position = p;
            mesh.vertices.push_back(vertex);
        }
        // The shared edge runs 0 to 1 in one triangle and 1 to 0 in the other, which winds both
        // the same way. The first faces straight up; the second is tilted from it by the fold.
        mesh.indices = {0, 1, 2, 1, 0, 3};
        const Mesh smoothed = models::SmoothNormals(mesh, test.threshold);
        // Smoothing leaves the two edge corners shared, so four vertices; a crease doubles them to
        // six. For the 60 degree fold the shared normal has y = cos 30, about 0.866.
        EXPECT_EQ(smoothed.vertices.size(), test.smooth ? 4u : 6u);
        const Vec3 corner = smoothed.vertices[smoothed.indices[0]].normal;
        EXPECT_NEAR(corner.y, test.smooth ? std::cos(angle / 2) : 1.0f, 1e-5f);
        const Vec3 far = smoothed.vertices[smoothed.indices[2]].normal;
        EXPECT_NEAR(far.y, 1.0f, 1e-5f) << "a corner on one face only keeps that face's normal";
    }
}

// A texture wrapped around a solid runs forwards across every face, the seam included.
TEST(Mesh, CylindricalUvsWrapOnceWithoutRunningBackAtTheSeam) {
    Mesh can = models::SmoothNormals(models::Lathe({{0, -1}, {1, -1}, {1, -1}, {1, 1}, {1, 1}, {0, 1}}, 16), 45);
    models::ProjectCylindrical(can);
    float widest = 0;
    for (std::size_t t = 0; t + 2 < can.indices.size(); t += 3) {
        float low = 2, high = -1;
        for (std::size_t k = 0; k < 3; ++k) {
            const models::Vertex& v = can.vertices[can.indices[t + k]];
            low = std::min(low, v.uv.x);
            high = std::max(high, v.uv.x);
            EXPECT_NEAR(v.uv.y, (v.position.y + 1) / 2, 1e-6f);
        }
        const float y = can.vertices[can.indices[t]].position.y;
        // Triangles at a single height belong to the caps, whose corners are not held to one step
        // of the turn, so they stay out of the width check.
        const bool cap =
            y == can.vertices[can.indices[t + 1]].position.y && y == can.vertices[can.indices[t + 2]].position.y;
        if (!cap) widest = std::max(widest, high - low);
    }
    // A seam face running back from 15/16 to 0 would show a width of 15/16 here.
    EXPECT_NEAR(widest, 1.0f / 16, 1e-5f) << "each side face spans one step of the turn";

    // The slab spans -1 to 1 in x and -2 to 2 in z, so a point at x = 0.5, z = -1 maps to (0.75,
    // 0.25).
    Mesh slab = models::RoundedBox({2, 0.2f, 4}, 0.05f, 2);
    models::ProjectPlanarY(slab);
    for (const models::Vertex& v : slab.vertices) {
        EXPECT_NEAR(v.uv.x, (v.position.x + 1) / 2, 1e-5f);
        EXPECT_NEAR(v.uv.y, (v.position.z + 2) / 4, 1e-5f);
    }
}

}  // namespace

// The wall's flat pieces face the camera standing at -z: by their winding as by their normals.
TEST(Mesh, FrontQuadsFaceMinusZ) {
    const Mesh quad = models::FrontQuad(-1, 0, 2, 0.5f, 3, {});
    // Stops the test before the loop reads six indices that might not be there.
    ASSERT_EQ(quad.indices.size(), 6u);
    for (std::size_t t = 0; t < 6; t += 3) {
        const Vec3 p[] = {quad.vertices[quad.indices[t]].position, quad.vertices[quad.indices[t + 1]].position,
                          quad.vertices[quad.indices[t + 2]].position};
        EXPECT_LT(Cross(Sub(p[1], p[0]), Sub(p[2], p[0])).z, 0);
    }
    for (const models::Vertex& v : quad.vertices) {
        EXPECT_EQ(v.normal.z, -1);
        EXPECT_EQ(v.position.z, 3);
    }
}
