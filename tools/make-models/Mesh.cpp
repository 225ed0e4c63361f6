/*
 * Builds indexed triangle meshes from short descriptions, then moves, recolours, joins, smooths
 * and textures them. Lathe, Extrude and RoundedBox write vertices and indices directly, while
 * Ellipsoid is a unit sphere from Lathe stretched by Placed. The other mesh functions take a
 * finished mesh and return a changed one, except the two projections, which rewrite uv in place.
 * Calls share no state, but they rely on one winding, counter-clockwise seen from outside, because
 * SmoothNormals derives its normals from the order of the corners. Code that moves vertices by
 * hand leaves their normals stale, so SmoothNormals has to run after such a change.
 */
#include "Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace models {

namespace {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// A zero vector has no direction, so it becomes straight up instead of dividing by zero and
// spreading NaN through the normals.
Vec3 Normalised(Vec3 a) {
    const float length = Length(a);
    return length > 0 ? a * (1.0f / length) : Vec3{0, 1, 0};
}

// Applies the quaternion without building a matrix; the short form holds only for unit
// quaternions. For 90 degrees about z, q = (0, 0, 0.707, 0.707) and v = (1, 0, 0): t = (0, 1.414,
// 0), and (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) gives (0, 1, 0).
Vec3 Rotated(const std::array<float, 4>& q, Vec3 v) {
    const Vec3 axis{q[0], q[1], q[2]};
    const Vec3 t = Cross(axis, v) * 2.0f;
    return v + t * q[3] + Cross(axis, t);
}

// The outward normal of a profile segment, as (radial, y).
Vec2 SegmentNormal(const ProfilePoint& a, const ProfilePoint& b) {
    // The direction of the profile decides which side is outside: a segment going straight up
    // yields (1, 0), away from the axis, and one going straight down yields (-1, 0), which is how
    // the inner wall of a cup is made to face inwards.
    const float dr = b.radius - a.radius;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dr * dr + dy * dy);
    return length > 0 ? Vec2{dy / length, -dr / length} : Vec2{};
}

// Colour is left out on purpose of the comparison: two points at one place with different colours
// still count as a repeat, giving a crease with a hard colour change. The match is exact, so
// nearly equal points stay a real segment.
bool Same(const ProfilePoint& a, const ProfilePoint& b) { return a.radius == b.radius && a.y == b.y; }

// Twice the signed area of the triangle seen from above (positive when counter-clockwise).
float Turn(Vec2 a, Vec2 b, Vec2 c) { return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y); }

// Needs a, b, c counter-clockwise in the sense of Turn. Points on an edge count as inside, so a
// corner that merely touches a candidate ear blocks it.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) { return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0; }

// Ear clipping of a simple counter-clockwise polygon; returns corner triples into the outline.
std::vector<std::uint32_t> Triangulate(const std::vector<Vec2>& outline) {
    // Holds the corners not yet cut off, in outline order. Working on indices lets Extrude use one
    // result for both its caps. A square 0, 1, 2, 3 first loses corner 0 as {3, 0, 1}, and the
    // remaining {1, 2, 3} is the last triangle.
    std::vector<std::uint32_t> left(outline.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<std::uint32_t>(i);
    std::vector<std::uint32_t> triangles;
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::uint32_t a = left[(i + left.size() - 1) % left.size()];
            const std::uint32_t b = left[i];
            const std::uint32_t c = left[(i + 1) % left.size()];
            // Reflex and straight corners cannot be ears. They stay in the list, and may become
            // ears once a neighbour has been cut away.
            if (Turn(outline[a], outline[b], outline[c]) <= 1e-9f) continue;
            bool ear = true;
            for (const std::uint32_t other : left) {
                if (other != a && other != b && other != c &&
                    Inside(outline[other], outline[a], outline[b], outline[c])) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            triangles.insert(triangles.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break;  // not a simple polygon: keep what was clipped
    }
    if (left.size() == 3) triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    return triangles;
}

// Takes the corners counter-clockwise seen from outside and splits the quad along a-c, so both
// triangles keep that winding.
void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

std::uint32_t Count(const Mesh& mesh) { return static_cast<std::uint32_t>(mesh.vertices.size()); }

}  // namespace

Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    Mesh mesh;
    const std::size_t count = profile.size();
    // Distance walked along the profile, used for v so that a texture is not squeezed on short
    // segments. For (0, 0), (1, 0), (1, 1) as (radius, y) it holds 0, 1, 2, giving v = 0, 0.5, 1.
    std::vector<float> along(count, 0.0f);
    for (std::size_t i = 1; i < count; ++i) {
        const float dr = profile[i].radius - profile[i - 1].radius;
        const float dy = profile[i].y - profile[i - 1].y;
        along[i] = along[i - 1] + std::sqrt(dr * dr + dy * dy);
    }
    // An empty profile or one without length divides by 1 instead of 0.
    const float total = count > 1 && along.back() > 0 ? along.back() : 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // A repeated point takes the normal of the side it bounds, so the crease stays sharp.
        const bool hasBefore = i > 0 && !Same(profile[i - 1], profile[i]);
        const bool hasAfter = i + 1 < count && !Same(profile[i], profile[i + 1]);
        // Sums the normals of the segments on both sides. At the middle point of (0, 0), (1, 0),
        // (1, 1) these are (0, -1) and (1, 0), which blend to (0.707, -0.707); had the point been
        // repeated, the first copy would keep (0, -1) and the second (1, 0).
        Vec2 normal{};
        if (hasBefore) {
            const Vec2 n = SegmentNormal(profile[i - 1], profile[i]);
            normal = {normal.x + n.x, normal.y + n.y};
        }
        if (hasAfter) {
            const Vec2 n = SegmentNormal(profile[i], profile[i + 1]);
            normal = {normal.x + n.x, normal.y + n.y};
        }
        const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
        if (length > 0) normal = {normal.x / length, normal.y / length};
        if (profile[i].radius == 0 && normal.y != 0)
            normal = {0, normal.y > 0 ? 1.0f : -1.0f};  // a pole faces along the axis
        for (int j = 0; j <= segments; ++j) {
            const float angle = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            // The sine of a float 2 pi is not exactly 0. Fixed values put the last column on the
            // very same position as the first, which SmoothNormals needs to smooth across the
            // seam, since it matches positions bit for bit.
            const float s = j == segments ? 0.0f : std::sin(angle);
            const float c = j == segments ? 1.0f : std::cos(angle);
            mesh.vertices.push_back({{profile[i].radius * s, profile[i].y, profile[i].radius * c},
                                     {normal.x * s, normal.y, normal.x * c},
                                     {static_cast<float>(j) / static_cast<float>(segments), along[i] / total},
                                     profile[i].colour});
        }
    }
    // Each profile point owns segments + 1 vertices, so column j of point i is vertex i * ring +
    // j.
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (Same(profile[i], profile[i + 1])) continue;
        const bool lowPole = profile[i].radius == 0;
        const bool highPole = profile[i + 1].radius == 0;
        if (lowPole && highPole) continue;
        for (std::uint32_t j = 0; j < ring - 1; ++j) {
            const std::uint32_t a = static_cast<std::uint32_t>(i) * ring + j;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = b + ring;
            const std::uint32_t d = a + ring;
            // At a pole the whole ring sits on one point, so one triangle of each quad has no
            // area: a and b coincide at a low pole, c and d at a high one. Only the other triangle
            // is written.
            if (!lowPole) mesh.indices.insert(mesh.indices.end(), {a, b, c});
            if (!highPole) mesh.indices.insert(mesh.indices.end(), {a, c, d});
        }
    }
    return mesh;
}

Mesh Extrude(const std::vector<Vec2>& outline, float y0, float y1) {
    std::vector<Vec2> points = outline;
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        area += a.y * b.x - a.x * b.y;
    }
    // The sum is twice the signed area, with the sign convention of Turn. A clockwise outline must
    // be turned round, or Triangulate would reject its convex corners and the wall normals would
    // point inwards.
    if (area < 0) std::reverse(points.begin(), points.end());
    Mesh mesh;
    Vec2 low = points.empty() ? Vec2{} : points[0];
    Vec2 high = low;
    for (const Vec2& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const auto capUv = [&](Vec2 p) {
        return Vec2{(p.x - low.x) / std::max(high.x - low.x, 1e-6f), (p.y - low.y) / std::max(high.y - low.y, 1e-6f)};
    };
    const std::vector<std::uint32_t> cap = Triangulate(points);
    const std::uint32_t top = Count(mesh);
    // The caps get vertices of their own, apart from the walls, because the normals differ at the
    // rim and the edge has to stay hard.
    for (const Vec2& p : points) mesh.vertices.push_back({{p.x, y1, p.y}, {0, 1, 0}, capUv(p)});
    const std::uint32_t bottom = Count(mesh);
    for (const Vec2& p : points) mesh.vertices.push_back({{p.x, y0, p.y}, {0, -1, 0}, capUv(p)});
    for (std::size_t i = 0; i + 2 < cap.size(); i += 3) {
        mesh.indices.insert(mesh.indices.end(), {top + cap[i], top + cap[i + 1], top + cap[i + 2]});
        // The bottom cap is seen from below, so two corners of each triangle swap places to keep
        // it counter-clockwise from outside.
        mesh.indices.insert(mesh.indices.end(), {bottom + cap[i], bottom + cap[i + 2], bottom + cap[i + 1]});
    }
    float perimeter = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // Skips an edge without length, such as the one left when an outline repeats its first
        // point at the end; its normal would divide by zero.
        if (length == 0) continue;
        const Vec3 normal{-(b.y - a.y) / length, 0, (b.x - a.x) / length};
        // u holds the plain distance round the outline for now, as the full perimeter is known
        // only after the last wall.
        const float u0 = perimeter;
        perimeter += length;
        const std::uint32_t first = Count(mesh);
        mesh.vertices.push_back({{a.x, y0, a.y}, normal, {u0, 0}});
        mesh.vertices.push_back({{b.x, y0, b.y}, normal, {perimeter, 0}});
        mesh.vertices.push_back({{b.x, y1, b.y}, normal, {perimeter, 1}});
        mesh.vertices.push_back({{a.x, y1, a.y}, normal, {u0, 1}});
        AddQuad(mesh, first, first + 1, first + 2, first + 3);
    }
    // Starts at the first wall vertex, because the cap coordinates before it are already in 0..1.
    // On a 3 by 1 rectangle the perimeter is 8, so a first wall of length 3 ends at u = 0.375.
    for (std::uint32_t i = bottom + static_cast<std::uint32_t>(points.size()); i < Count(mesh); ++i) {
        mesh.vertices[i].uv.x /= std::max(perimeter, 1e-6f);
    }
    return mesh;
}

Mesh RoundedBox(Vec3 size, float radius, int cornerSteps) {
    const Vec3 half = size * 0.5f;
    // The upper limit keeps the inner box from turning inside out. The lower one keeps each grid
    // point clear of that box, so its normal has a direction.
    radius = std::clamp(radius, 1e-4f, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - Vec3{radius, radius, radius};
    // Grid lines of one axis: flat in the middle, spaced so the corner's arc is cut evenly.
    const auto lines = [&](float innerHalf) {
        std::vector<float> positive;
        // Needs cornerSteps of at least 1. The angle runs from 0 to 45 degrees, since each of the
        // two faces at an edge covers half of its quarter circle. With innerHalf 0.1, radius 0.05
        // and two steps the lines lie at 0.1, 0.121 and 0.15, then mirrored to the negative side.
        for (int k = 0; k <= cornerSteps; ++k) {
            const float angle = static_cast<float>(k) / static_cast<float>(cornerSteps) * kPi * 0.25f;
            positive.push_back(innerHalf + radius * std::tan(angle));
        }
        std::vector<float> all;
        for (auto it = positive.rbegin(); it != positive.rend(); ++it) all.push_back(-*it);
        all.insert(all.end(), positive.begin(), positive.end());
        return all;
    };
    struct Face {
        Vec3 normal, u, v;
    };
    // In each row u cross v equals the normal. That makes the quads below wind counter-clockwise
    // from outside, so a changed row must keep it.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    const auto component = [](Vec3 axis, Vec3 of) { return std::fabs(Dot(axis, of)); };
    Mesh mesh;
    for (const Face& face : faces) {
        const std::vector<float> us = lines(component(face.u, inner));
        const std::vector<float> vs = lines(component(face.v, inner));
        const float depth = component(face.normal, half);
        const std::uint32_t first = Count(mesh);
        for (std::size_t j = 0; j < vs.size(); ++j) {
            for (std::size_t i = 0; i < us.size(); ++i) {
                const Vec3 p = face.normal * depth + face.u * us[i] + face.v * vs[j];
                // The nearest point of the inner box. Pushing out from it by the radius leaves the
                // flat middle where it is and bends the outer grid lines into the rounded edges
                // and corners.
                const Vec3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                                std::clamp(p.z, -inner.z, inner.z)};
                const Vec3 normal = Normalised(p - core);
                mesh.vertices.push_back({core + normal * radius,
                                         normal,
                                         {static_cast<float>(i) / static_cast<float>(us.size() - 1),
                                          1.0f - static_cast<float>(j) / static_cast<float>(vs.size() - 1)}});
            }
        }
        const auto width = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (std::uint32_t i = 0; i + 1 < width; ++i) {
                const std::uint32_t a = first + j * width + i;
                AddQuad(mesh, a, a + 1, a + 1 + width, a + width);
            }
        }
    }
    return mesh;
}

Mesh Ellipsoid(Vec3 halfAxes, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float angle = kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The radius at both ends is set to exactly 0 because Lathe recognises a pole by comparing
        // with 0, and the sine of a float pi is slightly off.
        profile.push_back({i == 0 || i == rings ? 0.0f : std::sin(angle), -std::cos(angle)});
    }
    Placement placement;
    placement.scale = halfAxes;
    return Placed(Lathe(profile, segments), placement);
}

Mesh Placed(const Mesh& mesh, const Placement& placement) {
    Mesh placed = mesh;
    const Vec3 s = placement.scale;
    for (Vertex& vertex : placed.vertices) {
        const Vec3 p = vertex.position;
        vertex.position = Rotated(placement.rotation, {p.x * s.x, p.y * s.y, p.z * s.z}) + placement.translation;
        const Vec3 n = vertex.normal;
        // Normals divide by the scale where positions multiply, so no component may be 0. Doubling
        // x turns a 45 degree normal (0.707, 0.707, 0) into (0.447, 0.894, 0), still square to the
        // flattened slope.
        vertex.normal = Normalised(Rotated(placement.rotation, {n.x / s.x, n.y / s.y, n.z / s.z}));
    }
    return placed;
}

Mesh Painted(Mesh mesh, const Colour& colour) {
    for (Vertex& vertex : mesh.vertices) vertex.colour = colour;
    return mesh;
}

Mesh Merge(const std::vector<Mesh>& parts) {
    Mesh merged;
    for (const Mesh& part : parts) {
        // Read before the part's vertices are appended: after a first part of 4 vertices, index 0
        // of the second becomes 4.
        const std::uint32_t first = Count(merged);
        merged.vertices.insert(merged.vertices.end(), part.vertices.begin(), part.vertices.end());
        for (const std::uint32_t index : part.indices) merged.indices.push_back(first + index);
    }
    return merged;
}

Mesh SmoothNormals(const Mesh& mesh, float maxAngleDegrees) {
    const float minCos = std::cos(maxAngleDegrees * kPi / 180.0f);
    using Key = std::array<std::uint32_t, 3>;
    const auto key = [](Vec3 p) {
        // Uses the bits of the position as the key, so corners are smoothed together only where
        // their coordinates match exactly, not where they differ by rounding.
        Key k{};
        std::memcpy(k.data(), &p, sizeof k);
        return k;
    };
    std::vector<Vec3> faceNormals;
    std::vector<std::size_t> faces;
    std::map<Key, std::vector<std::size_t>> facesAt;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[t]].position;
        const Vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
        // The length of the cross product is twice the triangle's area. It is kept, so large faces
        // weigh more in the sums below.
        const Vec3 weighted = Cross(b - a, c - a);
        // Triangles without area have no normal to offer and are dropped from the result as well.
        if (Length(weighted) <= 0) continue;
        const std::size_t face = faceNormals.size();
        faceNormals.push_back(weighted);
        faces.push_back(t);
        for (const Vec3 p : {a, b, c}) {
            auto& list = facesAt[key(p)];
            if (list.empty() || list.back() != face) list.push_back(face);
        }
    }
    Mesh smooth;
    std::map<std::vector<std::uint32_t>, std::uint32_t> seen;
    for (std::size_t face = 0; face < faces.size(); ++face) {
        const Vec3 own = Normalised(faceNormals[face]);
        for (std::size_t corner = 0; corner < 3; ++corner) {
            Vertex vertex = mesh.vertices[mesh.indices[faces[face] + corner]];
            Vec3 sum{};
            for (const std::size_t other : facesAt[key(vertex.position)]) {
                // Each neighbour is measured against this corner's own face, not against the
                // running sum. At 40 degrees the limit is 0.766, so box sides at right angles (dot
                // product 0) stay sharp. The small slack lets a face match itself at 0 degrees,
                // when rounding takes the product just below 1.
                if (Dot(own, Normalised(faceNormals[other])) >= minCos - 1e-6f) sum = sum + faceNormals[other];
            }
            vertex.normal = Normalised(sum);
            // Corners become one vertex only if position, normal, uv and colour all agree bit for
            // bit, so a texture seam or colour edge stays split. The copy into 32-bit words relies
            // on Vertex being made of 4-byte fields without padding.
            std::vector<std::uint32_t> bytes(sizeof(Vertex) / 4);
            std::memcpy(bytes.data(), &vertex, sizeof(Vertex));
            const auto [it, added] = seen.emplace(bytes, Count(smooth));
            if (added) smooth.vertices.push_back(vertex);
            smooth.indices.push_back(it->second);
        }
    }
    return smooth;
}

void ProjectPlanarY(Mesh& mesh) {
    if (mesh.vertices.empty()) return;
    // Starts from a real vertex, not from 0, so a mesh lying away from the origin gets its true
    // bounds.
    Vec3 low = mesh.vertices[0].position;
    Vec3 high = low;
    for (const Vertex& v : mesh.vertices) {
        low = {std::min(low.x, v.position.x), 0, std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), 0, std::max(high.z, v.position.z)};
    }
    for (Vertex& v : mesh.vertices) {
        v.uv = {(v.position.x - low.x) / std::max(high.x - low.x, 1e-6f),
                (v.position.z - low.z) / std::max(high.z - low.z, 1e-6f)};
    }
}

void ProjectCylindrical(Mesh& mesh) {
    if (mesh.vertices.empty()) return;
    float low = mesh.vertices[0].position.y;
    float high = low;
    for (const Vertex& v : mesh.vertices) {
        low = std::min(low, v.position.y);
        high = std::max(high, v.position.y);
    }
    for (Vertex& v : mesh.vertices) {
        // Grows from +z towards +x, as in Lathe: +x gives 0.25, -z 0.5 and -x, after the
        // correction, 0.75. Lathe's doubled last column comes out as 0 here, and the seam step
        // below repairs that.
        float turn = std::atan2(v.position.x, v.position.z) / (2.0f * kPi);
        if (turn < 0) turn += 1.0f;
        v.uv = {turn, (v.position.y - low) / std::max(high - low, 1e-6f)};
    }
    // A triangle across the seam takes copies of its low corners one turn on, so u does not run backwards.
    std::map<std::uint32_t, std::uint32_t> wrapped;
    // A spread above half a turn is taken as crossing the seam, so no triangle may really cover
    // that much. With u at 0.95, 0.98 and 0.02, the last corner is replaced by a copy at 1.02.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        float least = 1.0f;
        float most = 0.0f;
        for (std::size_t k = 0; k < 3; ++k) {
            least = std::min(least, mesh.vertices[mesh.indices[t + k]].uv.x);
            most = std::max(most, mesh.vertices[mesh.indices[t + k]].uv.x);
        }
        if (most - least <= 0.5f) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            std::uint32_t& index = mesh.indices[t + k];
            if (mesh.vertices[index].uv.x >= 0.5f) continue;
            // Remembers the copy made for each vertex, so neighbouring seam triangles share it.
            // The original stays for the triangles on the other side.
            const auto [it, added] = wrapped.emplace(index, Count(mesh));
            if (added) {
                Vertex copy = mesh.vertices[index];
                copy.uv.x += 1.0f;
                mesh.vertices.push_back(copy);
            }
            index = it->second;
        }
    }
}

std::array<float, 4> AxisAngle(Vec3 axis, float degrees) {
    // A quaternion stores half the angle, hence 360 and not 180. The axis is normalised below, so
    // callers may pass one of any length, such as (1, 0.4, 0).
    const float half = degrees * kPi / 360.0f;
    const Vec3 a = Normalised(axis) * std::sin(half);
    return {a.x, a.y, a.z, std::cos(half)};
}

}  // namespace models
