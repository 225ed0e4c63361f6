#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace desktop {

/// A mesh of a template placed relative to the template's root, whose own position is left out.
struct PreviewMesh {
    std::string mesh;
    std::string model;  // drawn in place of the mesh when it loads
    engine::Color color;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;
    /// How far the shape reaches from its centre along each axis at unit scale: its built-in
    /// shape's, or the model's when one is drawn.
    engine::Vector3 extent;
};

/// The meshes of an authored tree that would show, its objects set inactive left out, each with its
/// built-in shape's extent.
std::vector<PreviewMesh> TemplateMeshes(const engine::GameObject& root);

/// Where to look at meshes from to see all of them.
struct PreviewView {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

/// A camera of the given vertical field of view, turned by angle about the upright axis and looking
/// down by tilt (degrees), far enough back that a sphere around every mesh just fits.
PreviewView FramePreview(const std::vector<PreviewMesh>& meshes, float fieldOfView, float angle, float tilt);

}  // namespace desktop
