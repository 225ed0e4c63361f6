#pragma once

#include "app/desktop/GlApi.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "app/desktop/ModelFile.h"

namespace desktop {

/// One primitive of a model, uploaded: vertices laid out as ModelVertex, its material, and its
/// base-colour texture (0 for none).
struct GlModelPart {
    GlMesh mesh;
    ModelMaterial material;
    GLuint texture = 0;
};

/// A model uploaded for drawing; extent is the largest distance from its origin along each axis.
struct GlModel {
    std::vector<GlModelPart> parts;
    engine::Vector3 extent{0.0f, 0.0f, 0.0f};
};

/// The models of the content folder's models/, each read and uploaded once, on first use, and
/// shared by every object that shows it. A missing or damaged file is said once in the debug log,
/// naming it, and its objects draw their built-in shape.
class Models {
public:
    explicit Models(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~Models();
    Models(const Models&) = delete;
    Models& operator=(const Models&) = delete;

    /// The model of that name, or null when it does not load; needs the OpenGL context current.
    const GlModel* Find(const std::string& name);

private:
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<GlModel>, std::less<>> loaded_;  // null for one that failed
    std::vector<GLuint> textures_;
};

}  // namespace desktop
