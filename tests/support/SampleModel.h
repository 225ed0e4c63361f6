#pragma once

// A small binary glTF written by hand, for the model loader's tests, fuzz seeds and render checks.

#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

namespace testing_support {

/// A glTF's JSON and its binary chunk, before they are packed into a .glb.
struct GltfParts {
    nlohmann::json json;
    std::vector<std::uint8_t> bin;

    /// Appends bytes (padded to four) as a new buffer view; returns its index.
    int AddView(const void* data, std::size_t size) {
        const std::size_t offset = bin.size();
        const auto* from = static_cast<const std::uint8_t*>(data);
        bin.insert(bin.end(), from, from + size);
        bin.resize((bin.size() + 3) / 4 * 4, 0);
        json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        return static_cast<int>(json["bufferViews"].size()) - 1;
    }
    /// A new accessor of the whole of a new view of these values; returns its index.
    template <class T>
    int AddAccessor(const std::vector<T>& values, int componentType, const char* type, std::size_t count) {
        json["accessors"].push_back({{"bufferView", AddView(values.data(), values.size() * sizeof(T))},
                                     {"componentType", componentType},
                                     {"type", type},
                                     {"count", count}});
        return static_cast<int>(json["accessors"].size()) - 1;
    }

    /// The .glb file: header, JSON chunk, binary chunk.
    std::vector<std::uint8_t> Glb() const {
        nlohmann::json packed = json;
        packed["buffers"] = {{{"byteLength", bin.size()}}};
        std::string text = packed.dump();
        text.resize((text.size() + 3) / 4 * 4, ' ');
        std::vector<std::uint8_t> out;
        const auto word = [&out](std::uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
        };
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        word(2);
        word(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        word(static_cast<std::uint32_t>(text.size()));
        word(0x4E4F534A);  // JSON
        out.insert(out.end(), text.begin(), text.end());
        word(static_cast<std::uint32_t>(bin.size()));
        word(0x004E4942);  // BIN
        out.insert(out.end(), bin.begin(), bin.end());
        return out;
    }
};

/// A square of two triangles, 1 on a side in x and y facing +z, white at three corners and red at
/// the fourth, textured with 2x2 pixels (red, green / blue, white), in a material of base colour
/// (1, 0.5, 1), metallic 0.25, roughness 0.75, emissive (0, 0, 0.5). Node 0 is moved up by 1 and
/// holds node 1, which holds the square scaled by 2.
inline GltfParts SampleModel() {
    GltfParts parts;
    const std::vector<float> positions{-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
    const std::vector<float> normals{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const std::vector<float> uvs{0, 1, 1, 1, 1, 0, 0, 0};
    const std::vector<float> colors{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1};
    const std::vector<std::uint16_t> indices{0, 1, 2, 0, 2, 3};
    nlohmann::json attributes{{"POSITION", parts.AddAccessor(positions, 5126, "VEC3", 4)},
                              {"NORMAL", parts.AddAccessor(normals, 5126, "VEC3", 4)},
                              {"TEXCOORD_0", parts.AddAccessor(uvs, 5126, "VEC2", 4)},
                              {"COLOR_0", parts.AddAccessor(colors, 5126, "VEC4", 4)}};
    const int indexAccessor = parts.AddAccessor(indices, 5123, "SCALAR", 6);
    const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* from = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), from, from + size);
        },
        &png, 2, 2, 4, pixels, 8);
    const int imageView = parts.AddView(png.data(), png.size());
    parts.json["asset"] = {{"version", "2.0"}};
    parts.json["images"] = {{{"bufferView", imageView}, {"mimeType", "image/png"}}};
    parts.json["textures"] = {{{"source", 0}}};
    parts.json["materials"] = {{{"pbrMetallicRoughness",
                                 {{"baseColorFactor", {1.0, 0.5, 1.0, 1.0}},
                                  {"metallicFactor", 0.25},
                                  {"roughnessFactor", 0.75},
                                  {"baseColorTexture", {{"index", 0}}}}},
                                {"emissiveFactor", {0.0, 0.0, 0.5}}}};
    parts.json["meshes"] = {
        {{"primitives", {{{"attributes", attributes}, {"indices", indexAccessor}, {"material", 0}}}}}};
    parts.json["nodes"] = {{{"translation", {0.0, 1.0, 0.0}}, {"children", {1}}},
                           {{"mesh", 0}, {"scale", {2.0, 2.0, 2.0}}}};
    parts.json["scenes"] = {{{"nodes", {0}}}};
    parts.json["scene"] = 0;
    return parts;
}

}  // namespace testing_support
