/*
 * Checks the vertices and triangles that desktop::BuiltInMesh returns for each shape name. One
 * parameterised test runs per ShapeCase: it measures the bounding box, then walks the triangles to
 * compare winding, normals and position. A separate test covers which way the flat shapes face and
 * the names that give no mesh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/desktop/Meshes.h"

namespace {

struct ShapeCase {
    std::string name;
    engine::Vector3 size;  // extent of the bounding box
};

// GoogleTest finds this by argument type, so it must stay in ShapeCase's namespace; failures then
// print the name instead of raw bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }

class BuiltInMeshTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltInMeshTest, HasTheDocumentedSizeAndFacesOutwards) {
    const ShapeCase& shape = GetParam();
    const auto mesh = desktop::BuiltInMesh(shape.name);
    ASSERT_TRUE(mesh.has_value());
    // Without triangles the winding loop below would pass having checked nothing.
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);

    engine::Vector3 low{1e9f, 1e9f, 1e9f};
    engine::Vector3 high{-1e9f, -1e9f, -1e9f};
    for (const desktop::MeshVertex& vertex : mesh->vertices) {
        EXPECT_NEAR(vertex.normal.Length(), 1.0f, 1e-4f);
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y),
               std::min(low.z, vertex.position.z)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y),
                std::max(high.z, vertex.position.z)};
    }
    const engine::Vector3 extent = high - low;
    EXPECT_NEAR(extent.x, shape.size.x, 1e-4f);
    EXPECT_NEAR(extent.y, shape.size.y, 1e-4f);
    EXPECT_NEAR(extent.z, shape.size.z, 1e-4f);
    // The sum of the corners is twice the box's centre, so it is zero only when the box is centred
    // on the origin.
    EXPECT_NEAR((high + low).Length(), 0.0f, 1e-4f) << "centred on the object";

    // Counter-clockwise seen from outside: each triangle's winding agrees with its vertices' normals,
    // which point away from the centre (the renderer culls by winding).
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        // at() throws on an index past the last vertex, so a bad index fails the test instead of
        // reading stray memory.
        const desktop::MeshVertex& a = mesh->vertices.at(mesh->indices[i]);
        const desktop::MeshVertex& b = mesh->vertices.at(mesh->indices[i + 1]);
        const desktop::MeshVertex& c = mesh->vertices.at(mesh->indices[i + 2]);
        const engine::Vector3 face = engine::Cross(b.position - a.position, c.position - a.position);
        // The cross product's length is twice the triangle's area; near zero its direction means
        // nothing.
        if (face.Length() < 1e-8f) {
            continue;  // the rings at a pole close into slivers
        }
        const engine::Vector3 normals = a.normal + b.normal + c.normal;
        EXPECT_GT(engine::Dot(face, normals), 0.0f) << shape.name << " triangle " << i / 3;
        // The flat shapes pass through the origin, so the middle of a triangle lies in the surface
        // and its dot product with the normal is 0, never above it. For the others this catches
        // normals and winding that are both turned inwards, which agree with each other and pass
        // the check above.
        if (shape.name != "plane" && shape.name != "quad") {
            const engine::Vector3 middle = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GT(engine::Dot(normals, middle), 0.0f) << shape.name << " triangle " << i / 3;
        }
    }
}

// The last argument turns the shape's name into the test's name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Shapes, BuiltInMeshTest,
                         testing::Values(ShapeCase{"cube", {1, 1, 1}}, ShapeCase{"sphere", {1, 1, 1}},
                                         ShapeCase{"cylinder", {1, 2, 1}}, ShapeCase{"capsule", {1, 2, 1}},
                                         ShapeCase{"plane", {10, 0, 10}}, ShapeCase{"quad", {1, 1, 0}}),
                         [](const testing::TestParamInfo<ShapeCase>& shape) { return shape.param.name; });

TEST(BuiltInMesh, FlatShapesFaceTheirWayAndOtherNamesAreUnknown) {
    EXPECT_GT(desktop::BuiltInMesh("plane")->vertices.front().normal.y, 0.99f);
    EXPECT_LT(desktop::BuiltInMesh("quad")->vertices.front().normal.z, -0.99f);
    EXPECT_FALSE(desktop::BuiltInMesh("teapot").has_value());
    // Names are matched by case: "cube" exists, "Cube" does not.
    EXPECT_FALSE(desktop::BuiltInMesh("Cube").has_value());
}

}  // namespace
