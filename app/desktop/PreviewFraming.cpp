/*
 * Works out where a camera must stand to see a whole template. TemplateMeshes walks the object
 * tree and lists each visible mesh with its transform relative to the root; FramePreview puts a
 * sphere around each of them, then one around them all, and backs the camera away until that one
 * fits. Only position, scale and extent affect the framing, so a changed extent has to be set
 * before FramePreview runs.
 */
#include "app/desktop/PreviewFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/MeshRenderer.h"

namespace desktop {

namespace {

engine::Vector3 Times(engine::Vector3 a, engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Half the longest extent of a built-in shape of unit scale, along each axis.
engine::Vector3 HalfExtent(const std::string& mesh) {
    if (mesh == "cylinder" || mesh == "capsule") return {0.5f, 1.0f, 0.5f};
    if (mesh == "plane") return {5.0f, 0.0f, 5.0f};
    return {0.5f, 0.5f, 0.5f};
}

// Position, rotation and scale are those of the object itself, already combined with its parents'.
// Scales multiply axis by axis, without the shear that a turned child of an unevenly scaled parent
// would have in a full matrix.
void Collect(const engine::GameObject& object, engine::Vector3 position, engine::Quaternion rotation,
             engine::Vector3 scale, std::vector<PreviewMesh>& meshes) {
    const auto* renderer = object.GetComponent<render::MeshRenderer>();
    if (renderer != nullptr && renderer->Enabled()) {
        const auto materials = renderer->GetMaterials();
        meshes.push_back({renderer->mesh, renderer->model, materials.empty() ? engine::Color{} : materials.front(),
                          position, rotation, scale, HalfExtent(renderer->mesh)});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const engine::GameObject& child = object.Child(i);
        // Skips the whole subtree. The root's own active flag is not looked at, so an inactive
        // template can still be listed.
        if (!child.ActiveSelf()) {
            continue;
        }
        const engine::Transform& local = child.GetTransform();
        // The parent's scale applies before its rotation: a child at x = 1 under a scale of 2 sits
        // 2 along the parent's turned x axis.
        Collect(child, position + rotation * Times(scale, local.LocalPosition()), rotation * local.LocalRotation(),
                Times(scale, local.LocalScale()), meshes);
    }
}

}  // namespace

std::vector<PreviewMesh> TemplateMeshes(const engine::GameObject& root) {
    std::vector<PreviewMesh> meshes;
    const engine::Transform& transform = root.GetTransform();
    Collect(root, {}, transform.LocalRotation(), transform.LocalScale(), meshes);
    return meshes;
}

PreviewView FramePreview(const std::vector<PreviewMesh>& meshes, float fieldOfView, float angle, float tilt) {
    engine::Vector3 low{0.0f, 0.0f, 0.0f};
    engine::Vector3 high{0.0f, 0.0f, 0.0f};
    std::vector<float> radii;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const PreviewMesh& mesh = meshes[i];
        const engine::Vector3 half = Times(mesh.extent, mesh.scale);
        // Half the diagonal of the scaled box, a reach that holds however the mesh is turned; a
        // unit cube gives about 0.87.
        radii.push_back(std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z));
        const engine::Vector3 reach{radii.back(), radii.back(), radii.back()};
        const engine::Vector3 from = mesh.position - reach;
        const engine::Vector3 to = mesh.position + reach;
        // The first mesh sets the box outright, or the origin would be drawn into the framing even
        // when nothing is there.
        if (i == 0) {
            low = from;
            high = to;
        } else {
            low = {std::min(low.x, from.x), std::min(low.y, from.y), std::min(low.z, from.z)};
            high = {std::max(high.x, to.x), std::max(high.y, to.y), std::max(high.z, to.z)};
        }
    }
    const engine::Vector3 centre = (low + high) * 0.5f;
    float radius = 0.0f;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        // The far side of a mesh's sphere is its distance from the centre plus its own radius.
        radius = std::max(radius, (meshes[i].position - centre).Length() + radii[i]);
    }
    // Keeps the camera off the centre when there are no meshes or they have no size.
    radius = std::max(radius, 0.01f);
    const float halfView = fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f;
    // Sine, not tangent, because the edge of the view touches the sphere's side: at 60 degrees the
    // half angle is 30, and the camera stands two radii away. The field of view must be above
    // zero.
    const float distance = radius / std::sin(halfView);
    const engine::Quaternion rotation = engine::Quaternion::Euler({tilt, angle, 0.0f});
    // The camera looks along its own +z, so it steps back from the centre against that direction.
    return {centre - (rotation * engine::Vector3{0.0f, 0.0f, 1.0f}) * distance, rotation};
}

}  // namespace desktop
