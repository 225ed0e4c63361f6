/*
 * Checks the renderer's matrices by sending single points through them and looking at where they
 * land. Known points fix the directions of a camera's view, the order inside a placement and the
 * handling of normals under uneven scale. The last test sets the same matrices against the camera
 * component's own screen points, so the two ways of projecting cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <array>

#include "app/desktop/GlMath.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/TestWorld.h"

namespace {

// Where a world point lands in normalised device coordinates, and its clip w.
struct Projected {
    float x, y, z, w;
};

// Multiplies by the column (p, 1) and divides by w. A point level with the camera has w 0 and must
// not be passed in. A placement matrix leaves w at 1, so the same helper also serves for plain
// moves.
Projected Project(const desktop::Mat4& m, engine::Vector3 p) {
    float out[4];
    for (int row = 0; row < 4; ++row) {
        out[row] = m.At(row, 0) * p.x + m.At(row, 1) * p.y + m.At(row, 2) * p.z + m.At(row, 3);
    }
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3], out[3]};
}

TEST(Projection, ACameraSeesAlongItsZWithXToTheRightAndYUp) {
    // A camera behind the origin, turned a quarter to the right about y: it looks along +x.
    const engine::Quaternion turned = engine::Quaternion::Euler({0, 90, 0});
    struct Case {
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 ahead;  // world direction of the view
        engine::Vector3 right;
    };
    for (const Case& view :
         {Case{{0, 0, -10}, {}, {0, 0, 1}, {1, 0, 0}},
          Case{{-10, 0, 0}, turned, turned * engine::Vector3{0, 0, 1}, turned * engine::Vector3{1, 0, 0}}}) {
        // The right-hand matrix acts first: the world is moved into the camera's view, then
        // projected.
        const desktop::Mat4 m =
            desktop::Perspective(60.0f, 1.0f, 0.1f, 100.0f) * desktop::ViewFrom(view.position, view.rotation);
        const engine::Vector3 inFront = view.position + view.ahead * 10.0f;
        const Projected centre = Project(m, inFront);
        EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
        EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
        EXPECT_GT(centre.w, 0.0f);
        EXPECT_GT(centre.z, -1.0f);
        EXPECT_LT(centre.z, 1.0f);
        // One unit aside at distance 10 with a 60 degree view lands at 1 / (10 x tan 30), about
        // 0.17.
        EXPECT_GT(Project(m, inFront + view.right).x, 0.1f) << "right of the view is right on screen";
        EXPECT_GT(Project(m, inFront + engine::Vector3{0, 1, 0}).y, 0.1f) << "up is up";
        EXPECT_LT(Project(m, view.position - view.ahead).w, 0.0f) << "behind the camera";
        // Farther is deeper.
        EXPECT_GT(Project(m, inFront + view.ahead * 10.0f).z, centre.z);
    }
}

TEST(Projection, PlacementScalesThenTurnsThenMoves) {
    // The point used below becomes (2, 0, 0), then (0, 0, -2), then (1, 2, 1). Turning before
    // scaling would leave z at 2, as the point would no longer lie along the doubled axis.
    const desktop::Mat4 m = desktop::Placement({1, 2, 3}, engine::Quaternion::Euler({0, 90, 0}), {2, 1, 1});
    // Local +x, doubled by the scale, turned a quarter about y becomes world -z.
    const Projected p = Project(m, {1, 0, 0});
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 1.0f, 1e-4f);
}

TEST(Projection, NormalsStayPerpendicularToSurfacesUnderUnevenScale) {
    const engine::Quaternion rotation = engine::Quaternion::Euler({10, 20, 30});
    const engine::Vector3 scale{2.0f, 0.5f, 1.0f};
    const desktop::Mat4 placement = desktop::Placement({}, rotation, scale);
    const std::array<float, 9> normals = desktop::NormalMatrix(rotation, scale);
    // A slope with its normal and one of its tangents.
    const engine::Vector3 normal{1, 1, 0};
    // Scaled like a point, the normal would become (2, 0.5, 0) against a tangent of (2, -0.5, 0),
    // a dot product of 3.75. Dividing by the scale gives (0.5, 2, 0) and a product of 0; the
    // rotation changes neither.
    const engine::Vector3 tangent{1, -1, 0};
    const Projected movedTangent = Project(placement, tangent);
    const engine::Vector3 movedNormal{normals[0] * normal.x + normals[3] * normal.y + normals[6] * normal.z,
                                      normals[1] * normal.x + normals[4] * normal.y + normals[7] * normal.z,
                                      normals[2] * normal.x + normals[5] * normal.y + normals[8] * normal.z};
    EXPECT_NEAR(engine::Dot(movedNormal, {movedTangent.x, movedTangent.y, movedTangent.z}), 0.0f, 1e-5f);
    // A zero or reversed normal would also pass the check above.
    EXPECT_GT(engine::Dot(movedNormal, rotation * normal), 0.0f) << "still on the same side";
}

// The game finds screen points (a coin's start towards the counter) with the camera's own
// projection: it must land where the renderer draws, shaken view included.
TEST(Projection, TheCamerasScreenPointsAreWhereTheRendererDrawsThem) {
    render::RegisterRenderTypes();
    testing_support::TestWorld test;
    test.LoadSceneJson(R"({ "objects": [ { "name": "Camera", "position": [0.5, 3.9, -8.6], "rotation": [22, 10, 0],
        "components": [ { "type": "Camera", "fields": { "fieldOfView": 55 } } ] } ] })");
    auto& camera = *test.Find("Camera").GetComponent<render::Camera>();
    camera.SetViewOffset({0.03f, -0.02f, 0.0f});
    const float width = 540.0f;
    const float height = 960.0f;
    // Built from ViewPosition, which carries the offset set above; 55 has to match the scene's
    // fieldOfView.
    const desktop::Mat4 m = desktop::Perspective(55.0f, width / height, camera.nearClipPlane, camera.farClipPlane) *
                            desktop::ViewFrom(camera.ViewPosition(), camera.GetTransform().Rotation());
    for (const engine::Vector3 point :
         {engine::Vector3{0, 0.5f, 0}, engine::Vector3{1.2f, 1, 0.4f}, engine::Vector3{-1, 2.5f, -3}}) {
        const Projected drawn = Project(m, point);
        const auto screen = camera.WorldToScreen(point, width, height);
        ASSERT_TRUE(screen.has_value());
        // Device coordinates from -1 to 1 become pixels: 0 lands at 270 across and 480 up, with y
        // counted from the bottom edge.
        EXPECT_NEAR(screen->x, (drawn.x + 1.0f) * 0.5f * width, 0.01f);
        EXPECT_NEAR(screen->y, (drawn.y + 1.0f) * 0.5f * height, 0.01f);
    }
    const engine::Vector3 behind = camera.ViewPosition() - camera.GetTransform().Rotation() * engine::Vector3{0, 0, 1};
    EXPECT_FALSE(camera.WorldToScreen(behind, width, height)) << "a point behind the camera shows nowhere";
}

}  // namespace
