#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/SpriteFile.h"
#include "platform/engine/Math.h"

namespace desktop {

/// One corner of a model's triangle, in the model's own space (the game's axes).
struct ModelVertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    float u = 0.0f;
    float v = 0.0f;
    engine::Color color;  // white where the file gives none
};

/// A metallic-roughness material; texture is an index into the model's textures, or -1.
struct ModelMaterial {
    engine::Color baseColor;
    float metallic = 1.0f;
    float roughness = 1.0f;
    engine::Vector3 emissive{0.0f, 0.0f, 0.0f};
    int texture = -1;
    bool blend = false;  // see-through: its alpha (times the texture's) blends it as glass
};

/// Triangles of one material, counter-clockwise seen from outside, with every node transform
/// applied.
struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    int material = -1;  // an index into the model's materials, or -1 for plain white
};

/// A model flattened for drawing: the node tree's transforms are already in the vertices.
struct ModelData {
    std::vector<ModelPrimitive> primitives;
    std::vector<ModelMaterial> materials;
    std::vector<SpritePixels> textures;  // rows from the top, as in the file's images
};

/// Limits that keep a damaged or hostile file from costing more than any real model.
inline constexpr std::uintmax_t kMaxModelFileBytes = 32u << 20;
inline constexpr std::size_t kMaxModelVertices = 1u << 20;  ///< over all primitives
inline constexpr std::size_t kMaxModelIndices = 3u << 20;   ///< over all primitives
inline constexpr int kMaxModelNodeDepth = 32;

/// Decodes a binary glTF held in memory; the reason when it is damaged, lies about its sizes or
/// exceeds the limits.
std::variant<ModelData, std::string> DecodeModel(std::span<const std::uint8_t> bytes);
/// Reads and decodes a .glb file; the reason names the file.
std::variant<ModelData, std::string> LoadModel(const std::filesystem::path& file);

}  // namespace desktop
