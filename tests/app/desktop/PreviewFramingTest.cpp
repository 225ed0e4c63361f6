/*
 * Checks how an item's template is laid out and framed for a preview. A root with a visible child
 * and a hidden one is flattened into a list of meshes placed around the origin, and that list is
 * then framed by a camera that has to keep all of it in view. The root is built afresh for every
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/desktop/PreviewFraming.h"
#include "platform/render/MeshRenderer.h"

namespace {

using testing::ElementsAre;
using testing::Field;

class PreviewFramingTest : public testing::Test {
protected:
    // An item placed far off in its template: a body, a lid above it on a turned, scaled child, and a
    // hidden part that must not show.
    void SetUp() override {
        root.GetTransform().SetLocalPosition({40.0f, 5.0f, -7.0f});
        root.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        root.AddComponent<render::MeshRenderer>().mesh = "sphere";
        engine::GameObject& lid = root.CreateChild("Lid");
        lid.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        lid.GetTransform().SetLocalRotation(engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
        lid.GetTransform().SetLocalScale({1.0f, 0.5f, 1.0f});
        lid.AddComponent<render::MeshRenderer>().mesh = "cylinder";
        engine::GameObject& hidden = root.CreateChild("Hidden");
        hidden.SetActive(false);
        hidden.AddComponent<render::MeshRenderer>().mesh = "cube";
    }

    engine::GameObject root{"Item"};
};

TEST_F(PreviewFramingTest, MeshesArePlacedFromTheRootLeavingItsPositionAndHiddenPartsOut) {
    const std::vector<desktop::PreviewMesh> meshes = desktop::TemplateMeshes(root);
    ASSERT_THAT(meshes, ElementsAre(Field(&desktop::PreviewMesh::mesh, "sphere"),
                                    Field(&desktop::PreviewMesh::mesh, "cylinder")));
    EXPECT_EQ(meshes[0].position, (engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(meshes[0].scale, (engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(meshes[1].position, (engine::Vector3{0.0f, 2.0f, 0.0f})) << "the lid's offset scaled by the root";
    EXPECT_EQ(meshes[1].scale, (engine::Vector3{2.0f, 1.0f, 2.0f}));
}

TEST_F(PreviewFramingTest, TheCameraSeesEveryMeshFromAnyTurn) {
    const std::vector<desktop::PreviewMesh> meshes = desktop::TemplateMeshes(root);
    constexpr float kFieldOfView = 30.0f;
    const float halfView = kFieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f;
    for (const float angle : {0.0f, 90.0f, 215.0f}) {
        SCOPED_TRACE(angle);
        const desktop::PreviewView view = desktop::FramePreview(meshes, kFieldOfView, angle, 20.0f);
        const engine::Vector3 forward = view.rotation * engine::Vector3{0.0f, 0.0f, 1.0f};
        // The tilt of 20 degrees gives -sin 20, about -0.34, just past the limit.
        EXPECT_LT(forward.y, -0.3f) << "looking down onto it";
        // The sphere of radius 1 at the origin and the lid (reaching 1.73 from y 2) lie inside the
        // cone of view, and neither is behind the camera.
        const struct {
            engine::Vector3 centre;
            float radius;
        } parts[] = {{{0.0f, 0.0f, 0.0f}, 1.0f}, {{0.0f, 2.0f, 0.0f}, std::sqrt(3.0f)}};
        for (const auto& part : parts) {
            const engine::Vector3 toPart = part.centre - view.position;
            const float along = toPart.x * forward.x + toPart.y * forward.y + toPart.z * forward.z;
            // The depth along the view must exceed the radius, so that the whole sphere is ahead
            // of the camera.
            ASSERT_GT(along, part.radius);
            // Distance from the view axis, by Pythagoras. Rounding can push the difference a
            // little below zero for a centre on the axis, and the square root would then be NaN.
            const float off = std::sqrt(std::max(toPart.Length() * toPart.Length() - along * along, 0.0f));
            // Measured straight out from the axis, a sphere needs radius / cos of the half angle
            // between its centre and the cone's side. On the axis with radius 1 and 15 degrees,
            // the camera must be at least 1 / sin 15, about 3.86, away.
            EXPECT_LE(off + part.radius / std::cos(halfView), along * std::tan(halfView) + 1e-3f);
        }
    }
}

TEST_F(PreviewFramingTest, AMeshReachingFartherMovesTheCameraBack) {
    std::vector<desktop::PreviewMesh> meshes = desktop::TemplateMeshes(root);
    // Only the sphere at the origin stays, so the length of the camera's position is its distance
    // from the subject.
    meshes.resize(1);
    const desktop::PreviewView shape = desktop::FramePreview(meshes, 30.0f, 0.0f, 0.0f);
    meshes[0].extent = meshes[0].extent * 2.0f;  // a model twice the size of the sphere it replaces
    const desktop::PreviewView model = desktop::FramePreview(meshes, 30.0f, 0.0f, 0.0f);
    EXPECT_NEAR(model.position.Length(), 2.0f * shape.position.Length(), 1e-3f);
}

}  // namespace
