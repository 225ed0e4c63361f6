// Decodes the input as a .glb model: any bytes give a model or a reason, and a model's triangles,
// materials and textures refer only to what it holds, within the limits models are held to.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <variant>

#include "app/desktop/ModelFile.h"

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "decoded model: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = desktop::DecodeModel(std::span<const std::uint8_t>(data, size));
    const auto* model = std::get_if<desktop::ModelData>(&decoded);
    if (model == nullptr) {
        return 0;
    }
    std::size_t vertices = 0;
    for (const desktop::ModelPrimitive& primitive : model->primitives) {
        vertices += primitive.vertices.size();
        if (primitive.indices.size() % 3 != 0) Broken("a part of a triangle");
        for (const std::uint32_t index : primitive.indices) {
            if (index >= primitive.vertices.size()) Broken("an index past the vertices");
        }
        if (primitive.material >= static_cast<int>(model->materials.size())) Broken("a material it does not hold");
    }
    if (vertices > desktop::kMaxModelVertices) Broken("more vertices than the limit");
    for (const desktop::ModelMaterial& material : model->materials) {
        if (material.texture >= static_cast<int>(model->textures.size())) Broken("a texture it does not hold");
        if (material.texture >= 0 && model->textures[static_cast<std::size_t>(material.texture)].rgba.empty()) {
            Broken("a texture without pixels");
        }
    }
    for (const desktop::SpritePixels& texture : model->textures) {
        if (texture.rgba.size() !=
            static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4) {
            Broken("a texture whose pixels do not fit its size");
        }
    }
    return 0;
}
