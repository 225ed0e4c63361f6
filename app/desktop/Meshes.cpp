/*
 * Builds the vertices and triangle indices of the named shapes in memory, without touching OpenGL.
 * BuiltInMesh picks a shape by name, and the shapes are put together from three helpers that
 * append to the same MeshData: flat quads, surfaces turned about y, and discs. Each helper offsets
 * its indices by the vertices already present, so parts can be added one after another. All of
 * them wind triangles counter-clockwise seen from the side the normals face, which back-face
 * culling relies on.
 */
#include "app/desktop/Meshes.h"

#include <cmath>
#include <numbers>

namespace desktop {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// right and up are half edges, so {h, 0, 0} makes a side 2h long. The quad faces along right x up;
// swapping the two turns both the normal and the winding round.
void AddQuad(MeshData& mesh, engine::Vector3 center, engine::Vector3 right, engine::Vector3 up) {
    const engine::Vector3 normal = engine::Normalized(engine::Cross(right, up));
    // Taken before the pushes: the second face of a cube starts at 4 and gets the indices 4, 5, 6,
    // 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({center - right - up, normal});
    mesh.vertices.push_back({center + right - up, normal});
    mesh.vertices.push_back({center + right + up, normal});
    mesh.vertices.push_back({center - right + up, normal});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Corners are not shared between faces, as each face needs its own normal for hard edges: 24
// vertices and 36 indices.
MeshData Cube() {
    MeshData mesh;
    const float h = 0.5f;
    AddQuad(mesh, {h, 0, 0}, {0, 0, -h}, {0, h, 0});
    AddQuad(mesh, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
    AddQuad(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, -h});
    AddQuad(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
    AddQuad(mesh, {0, 0, h}, {h, 0, 0}, {0, h, 0});
    AddQuad(mesh, {0, 0, -h}, {-h, 0, 0}, {0, h, 0});
    return mesh;
}

// Rings of a surface of revolution about y: each ring is a height, a radius and the normal's
// slope (its y part); the caps are closed by the first and last ring having radius 0.
struct Ring {
    float y;
    float radius;
    engine::Vector3 normal;  // at angle 0 (towards +x); turned about y with the ring
};

// Rings must come in order of rising y, or the triangles face inwards. Normals are taken as given,
// so they have to be of unit length already.
void AddRevolution(MeshData& mesh, const std::vector<Ring>& rings, int segments) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    // One column more than segments: the last repeats the first at a full turn, so a + 1 below
    // needs no wrap-around.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const Ring& ring : rings) {
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float sn = std::sin(angle);
            mesh.vertices.push_back(
                {{ring.radius * c, ring.y, ring.radius * sn}, {ring.normal.x * c, ring.normal.y, ring.normal.x * sn}});
        }
    }
    // Written as r + 1 < size so that an empty list gives no bands instead of wrapping below zero.
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = base + r * columns + s;
            const std::uint32_t b = a + columns;
            // Going up the rings and round towards +z from +x is counter-clockwise seen from outside.
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// Has its own rim vertices with a vertical normal, so the edge to a cylinder's side stays sharp.
void AddDisc(MeshData& mesh, float y, float radius, bool facingUp, int segments) {
    const auto center = static_cast<std::uint32_t>(mesh.vertices.size());
    const engine::Vector3 normal{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal});
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.push_back({{radius * std::cos(angle), y, radius * std::sin(angle)}, normal});
    }
    for (std::uint32_t s = 1; s <= static_cast<std::uint32_t>(segments); ++s) {
        if (facingUp) {
            // Growing angles run from +x to +z, which is clockwise seen from above, so the upward
            // disc takes its rim points in reverse.
            mesh.indices.insert(mesh.indices.end(), {center, center + s + 1, center + s});
        } else {
            mesh.indices.insert(mesh.indices.end(), {center, center + s, center + s + 1});
        }
    }
}

// A half sphere of the given radius centred at height y, as rings from its equator to its pole.
void AddHemisphereRings(std::vector<Ring>& rings, float y, float radius, bool upper, int steps) {
    for (int i = 0; i <= steps; ++i) {
        // Both halves come out from bottom to top, as AddRevolution needs. With 8 steps the lower
        // half starts at t = 1 (-90 degrees) and ends at the equator; the upper half runs from 0
        // to 90 degrees.
        const float t = static_cast<float>(upper ? i : steps - i) / static_cast<float>(steps);
        const float latitude = (upper ? 1.0f : -1.0f) * t * kPi * 0.5f;
        rings.push_back({y + radius * std::sin(latitude),
                         radius * std::cos(latitude),
                         {std::cos(latitude), std::sin(latitude), 0.0f}});
    }
}

MeshData Sphere() {
    std::vector<Ring> rings;
    AddHemisphereRings(rings, 0.0f, 0.5f, false, 8);
    // Leaves 9 + 9 - 1 = 17 rings; keeping both equators would add a band of zero height.
    rings.pop_back();  // the equator is the first ring of the upper half
    AddHemisphereRings(rings, 0.0f, 0.5f, true, 8);
    MeshData mesh;
    AddRevolution(mesh, rings, 24);
    return mesh;
}

MeshData Cylinder() {
    MeshData mesh;
    AddRevolution(mesh, {{-1.0f, 0.5f, {1, 0, 0}}, {1.0f, 0.5f, {1, 0, 0}}}, 24);
    AddDisc(mesh, 1.0f, 0.5f, true, 24);
    AddDisc(mesh, -1.0f, 0.5f, false, 24);
    return mesh;
}

MeshData Capsule() {
    std::vector<Ring> rings;
    // Both equators are kept here, at -0.5 and 0.5: the band between them is the straight side.
    AddHemisphereRings(rings, -0.5f, 0.5f, false, 6);
    AddHemisphereRings(rings, 0.5f, 0.5f, true, 6);
    MeshData mesh;
    AddRevolution(mesh, rings, 24);
    return mesh;
}

}  // namespace

std::optional<MeshData> BuiltInMesh(std::string_view name) {
    if (name == "cube") return Cube();
    if (name == "sphere") return Sphere();
    if (name == "cylinder") return Cylinder();
    if (name == "capsule") return Capsule();
    if (name == "plane") {
        MeshData mesh;
        // right x up is (0, 25, 0) before normalizing, so the plane faces up.
        AddQuad(mesh, {}, {5, 0, 0}, {0, 0, -5});
        return mesh;
    }
    if (name == "quad") {
        MeshData mesh;
        AddQuad(mesh, {}, {-0.5f, 0, 0}, {0, 0.5f, 0});
        return mesh;
    }
    return std::nullopt;
}

}  // namespace desktop
