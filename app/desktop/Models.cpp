/*
 * Reads a named model file on first request, puts its textures and triangles on the GPU, and
 * answers later requests for that name from a map. Find takes the decoded ModelData from LoadModel
 * and uploads the images first, so that each material's texture index can be turned into a GL name
 * as its primitive goes through Upload. The GL texture names belong to textures_ and are deleted
 * with the Models object; a part holds a plain copy of the name.
 */
#include "app/desktop/Models.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <variant>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace desktop {

namespace {

GlMesh Upload(const ModelPrimitive& primitive) {
    GlMesh mesh;
    mesh.Create(primitive.vertices.data(), primitive.vertices.size() * sizeof(ModelVertex), primitive.indices);
    // The same attribute slots as the built-in shapes, plus texture coordinates and colour.
    FloatAttribute(0, 3, sizeof(ModelVertex), offsetof(ModelVertex, position));
    FloatAttribute(1, 3, sizeof(ModelVertex), offsetof(ModelVertex, normal));
    // v directly follows u in ModelVertex, so two floats read from u's offset cover both
    // coordinates.
    FloatAttribute(2, 2, sizeof(ModelVertex), offsetof(ModelVertex, u));
    FloatAttribute(3, 4, sizeof(ModelVertex), offsetof(ModelVertex, color));
    // Unbound so that later buffer calls cannot change what this mesh's vertex array has recorded.
    glBindVertexArray(0);
    return mesh;
}

}  // namespace

// glDeleteTextures acts on the current context, so the context that made the textures must still
// be current here.
Models::~Models() {
    if (!textures_.empty()) {
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    }
}

const GlModel* Models::Find(const std::string& name) {
    if (const auto found = loaded_.find(name); found != loaded_.end()) {
        return found->second.get();
    }
    // The null entry goes in before anything can fail, so an early return below leaves the name
    // remembered as failed, and the file is not read or logged again.
    std::unique_ptr<GlModel>& slot = loaded_[name];
    // A name is a file in the folder, never a path out of it.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
        engine::Service<engine::Log>::Get().Write("Model \"" + name +
                                                  "\" is not a file name; drawing the built-in shape");
        return nullptr;
    }
    auto loaded = LoadModel(folder_ / (name + ".glb"));
    if (const auto* problem = std::get_if<std::string>(&loaded)) {
        engine::Service<engine::Log>::Get().Write("Model \"" + name + "\": " + *problem +
                                                  "; drawing the built-in shape");
        return nullptr;
    }
    const ModelData& data = std::get<ModelData>(loaded);
    // Runs parallel to data.textures: an image without pixels still takes a place, as 0, or the
    // later indices would point at the wrong picture.
    std::vector<GLuint> textures;
    for (const SpritePixels& pixels : data.textures) {
        GLuint texture = 0;
        if (!pixels.rgba.empty()) {
            texture = UploadTexture(GL_RGBA8, pixels.width, pixels.height, GL_RGBA, pixels.rgba.data());
            // Models tile their textures, as glTF's default sampler does.
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            glBindTexture(GL_TEXTURE_2D, 0);
            textures_.push_back(texture);
        }
        textures.push_back(texture);
    }
    auto model = std::make_unique<GlModel>();
    for (const ModelPrimitive& primitive : data.primitives) {
        if (primitive.indices.empty()) {
            continue;
        }
        GlModelPart part{Upload(primitive), {}, 0};
        if (primitive.material >= 0) {
            part.material = data.materials[static_cast<std::size_t>(primitive.material)];
            if (part.material.texture >= 0) {
                part.texture = textures[static_cast<std::size_t>(part.material.texture)];
            }
        } else {
            part.material.metallic = 0.0f;  // no material: plain white, not metal
        }
        model->parts.push_back(std::move(part));
        // Measured from the origin, not from the middle of the shape: vertices from x = -3 to x =
        // 1 give an extent of 3.
        for (const ModelVertex& vertex : primitive.vertices) {
            model->extent = {std::max(model->extent.x, std::abs(vertex.position.x)),
                             std::max(model->extent.y, std::abs(vertex.position.y)),
                             std::max(model->extent.z, std::abs(vertex.position.z))};
        }
    }
    slot = std::move(model);
    return slot.get();
}

}  // namespace desktop
