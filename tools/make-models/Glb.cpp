/*
 * Turns a Model into the bytes of a glTF 2.0 binary file. WriteGlb walks the parts in order while
 * a Writer gathers vertex, index and PNG bytes in one binary chunk and records a JSON entry for
 * each piece. The JSON entries refer to one another by array index, so the order of the pushes
 * decides what an index means. Both chunks are padded before their sizes are written, because
 * those sizes must count the padding.
 */
#include "Glb.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace models {

namespace {

// View copies floats and indices in their in-memory byte order; AppendU32 shifts its bytes out
// itself and does not depend on this.
static_assert(std::endian::native == std::endian::little, "glTF buffers are little-endian");

constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Drops control characters, which JSON does not allow raw inside a string. Without the cast, UTF-8
// bytes from 0x80 up would be negative where char is signed, and would be dropped too.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string List(const float* values, std::size_t count) {
    std::string out = "[";
    for (std::size_t i = 0; i < count; ++i) out += (i ? "," : "") + FormatNumber(values[i]);
    return out + "]";
}

void AppendU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xffu);
}

// Collects the binary chunk and the JSON that describes its pieces.
struct Writer {
    std::string bin;
    std::vector<std::string> bufferViews;
    std::vector<std::string> accessors;

    // A slice of the binary chunk; target 0 for one that is no vertex or index buffer (an image).
    int View(const void* data, std::size_t bytes, int target) {
        while (bin.size() % 4 != 0) bin += '\0';
        // Taken after the padding, so each view starts on a 4-byte boundary, as floats and 32-bit
        // indices need. If three 16-bit indices fill the first 6 bytes, the next view begins at 8;
        // byteLength leaves the padding out.
        const std::size_t offset = bin.size();
        bin.append(static_cast<const char*>(data), bytes);
        bufferViews.push_back("{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                              ",\"byteLength\":" + std::to_string(bytes) +
                              (target != 0 ? ",\"target\":" + std::to_string(target) : std::string()) + "}");
        return static_cast<int>(bufferViews.size() - 1);
    }

    int Accessor(int view, int componentType, std::size_t count, const char* type, const std::string& bounds = "") {
        accessors.push_back("{\"bufferView\":" + std::to_string(view) +
                            ",\"componentType\":" + std::to_string(componentType) +
                            ",\"count\":" + std::to_string(count) + ",\"type\":\"" + type + "\"" + bounds + "}");
        return static_cast<int>(accessors.size() - 1);
    }

    // One attribute of every vertex, `width` floats taken from each vertex at `offset` floats in.
    int Attribute(const Mesh& mesh, std::size_t offset, std::size_t width, const char* type, bool bounds) {
        std::vector<float> values;
        values.reserve(mesh.vertices.size() * width);
        for (const Vertex& vertex : mesh.vertices) {
            // The memcpy treats a vertex as a flat run of floats, so Vertex must stay trivially
            // copyable, hold only floats and keep its field order. WriteGlb reads position at 0,
            // normal at 3, texture coordinates at 6 and colour at 8.
            float all[sizeof(Vertex) / sizeof(float)];
            std::memcpy(all, &vertex, sizeof(Vertex));
            values.insert(values.end(), all + offset, all + offset + width);
        }
        std::string range;
        // glTF requires min and max for positions. Both start from the first vertex, so an empty
        // mesh has nothing to start from and gets no bounds.
        if (bounds && !mesh.vertices.empty()) {
            std::vector<float> low(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(width));
            std::vector<float> high = low;
            for (std::size_t i = 0; i < values.size(); ++i) {
                low[i % width] = std::min(low[i % width], values[i]);
                high[i % width] = std::max(high[i % width], values[i]);
            }
            range = ",\"min\":" + List(low.data(), width) + ",\"max\":" + List(high.data(), width);
        }
        const int view = View(values.data(), values.size() * sizeof(float), kArrayBuffer);
        return Accessor(view, kFloat, mesh.vertices.size(), type, range);
    }

    int Indices(const Mesh& mesh) {
        // With at most 65535 vertices a valid index is at most 65534, so 65535, which glTF keeps
        // out of 16-bit indices as the restart value, is not needed. Larger meshes keep their
        // 32-bit indices.
        if (mesh.vertices.size() <= 0xffff) {
            std::vector<std::uint16_t> shorts(mesh.indices.begin(), mesh.indices.end());
            const int view = View(shorts.data(), shorts.size() * sizeof(std::uint16_t), kElementArrayBuffer);
            return Accessor(view, kUnsignedShort, shorts.size(), "SCALAR");
        }
        const int view = View(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t), kElementArrayBuffer);
        return Accessor(view, kUnsignedInt, mesh.indices.size(), "SCALAR");
    }
};

std::string Joined(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

// texture: the index of the material's base texture, or -1.
std::string MaterialJson(const Material& material, int texture) {
    const float metalRough[] = {material.metallic, material.roughness};
    const float emissive[] = {material.emissive.x, material.emissive.y, material.emissive.z};
    std::string json = "{\"name\":" + Quoted(material.name) +
                       ",\"pbrMetallicRoughness\":{\"baseColorFactor\":" + List(material.baseColour.data(), 4) +
                       ",\"metallicFactor\":" + FormatNumber(metalRough[0]) +
                       ",\"roughnessFactor\":" + FormatNumber(metalRough[1]) +
                       (texture >= 0 ? ",\"baseColorTexture\":{\"index\":" + std::to_string(texture) + "}" : "") +
                       "},\"emissiveFactor\":" + List(emissive, 3);
    if (material.blend) json += ",\"alphaMode\":\"BLEND\"";
    return json + "}";
}

// The images with one texture each, all sampled alike: smooth, mipmapped, tiled.
std::string TexturesJson(const std::vector<std::string>& images) {
    // glTF does not allow empty arrays, so without images nothing is written; otherwise the text
    // brings its own leading comma. Texture i uses image i, which lets WriteGlb pass an image
    // index to MaterialJson as the texture index.
    if (images.empty()) return "";
    std::vector<std::string> textures;
    for (std::size_t i = 0; i < images.size(); ++i) {
        textures.push_back("{\"sampler\":0,\"source\":" + std::to_string(i) + "}");
    }
    return ",\"samplers\":[{\"magFilter\":9729,\"minFilter\":9987,\"wrapS\":10497,\"wrapT\":10497}]"
           ",\"images\":" +
           Joined(images) + ",\"textures\":" + Joined(textures);
}

}  // namespace

std::string FormatNumber(double value) {
    // Rounds to whole millionths, then prints the integer and fractional digits apart, so no
    // locale's decimal sign gets in. -1.5 becomes -1500000, then 1 and 500000, then -1.5. The
    // scaled value has to fit in a long long.
    const long long scaled = std::llround(value * 1e6);
    // Tiny negatives end here as well, so -0.0000004 gives 0 and not -0.
    if (scaled == 0) return "0";
    const unsigned long long magnitude = static_cast<unsigned long long>(scaled < 0 ? -scaled : scaled);
    std::string text = (scaled < 0 ? "-" : "") + std::to_string(magnitude / 1000000ull);
    std::string fraction = std::to_string(magnitude % 1000000ull);
    // to_string drops leading zeros: 0.05 leaves 50000, which must be padded to 050000 before the
    // trailing zeros are cut.
    fraction.insert(0, 6 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? text : text + "." + fraction;
}

std::string WriteGlb(const Model& model) {
    Writer writer;
    std::vector<std::string> nodes;
    std::vector<std::string> meshes;
    std::vector<std::string> materials;
    std::vector<std::string> images;
    std::string children;
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const Part& part = model.parts[i];
        // Accessors and buffer views are numbered separately. The first part takes accessors 0 to
        // 4 on views 0 to 4; if it has a texture, the PNG takes view 5 and the next part's
        // positions are accessor 5 on view 6.
        const int position = writer.Attribute(part.mesh, 0, 3, "VEC3", true);
        const int normal = writer.Attribute(part.mesh, 3, 3, "VEC3", false);
        const int uv = writer.Attribute(part.mesh, 6, 2, "VEC2", false);
        const int colour = writer.Attribute(part.mesh, 8, 4, "VEC4", false);
        const int indices = writer.Indices(part.mesh);
        // Mesh and material share the part's index i because each pass pushes one of both;
        // skipping either for a part would shift the later ones. Mode 4 draws triangles.
        meshes.push_back("{\"name\":" + Quoted(part.name) +
                         ",\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(position) +
                         ",\"NORMAL\":" + std::to_string(normal) + ",\"TEXCOORD_0\":" + std::to_string(uv) +
                         ",\"COLOR_0\":" + std::to_string(colour) + "},\"indices\":" + std::to_string(indices) +
                         ",\"material\":" + std::to_string(i) + ",\"mode\":4}]}");
        int texture = -1;
        if (part.material.baseTexture) {
            const std::string png = paint::EncodePng(*part.material.baseTexture);
            images.push_back("{\"bufferView\":" + std::to_string(writer.View(png.data(), png.size(), 0)) +
                             ",\"mimeType\":\"image/png\"}");
            texture = static_cast<int>(images.size() - 1);
        }
        materials.push_back(MaterialJson(part.material, texture));
        const Placement& at = part.placement;
        const float translation[] = {at.translation.x, at.translation.y, at.translation.z};
        const float scale[] = {at.scale.x, at.scale.y, at.scale.z};
        nodes.push_back("{\"name\":" + Quoted(part.name) + ",\"mesh\":" + std::to_string(i) +
                        ",\"translation\":" + List(translation, 3) + ",\"rotation\":" + List(at.rotation.data(), 4) +
                        ",\"scale\":" + List(scale, 3) + "}");
        children += (i ? "," : "") + std::to_string(i + 1);
    }
    // Putting the root first moves part i from node i to node i + 1. The children list already
    // allows for that: three parts give 1,2,3, and the scene points at node 0.
    nodes.insert(nodes.begin(), "{\"name\":" + Quoted(model.name) + ",\"children\":[" + children + "]}");
    while (writer.bin.size() % 4 != 0) writer.bin += '\0';

    std::string json =
        "{\"asset\":{\"generator\":\"make-models\",\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"name\":" +
        Quoted(model.name) + ",\"nodes\":[0]}],\"nodes\":" + Joined(nodes) + ",\"meshes\":" + Joined(meshes) +
        ",\"materials\":" + Joined(materials) + TexturesJson(images) + ",\"accessors\":" + Joined(writer.accessors) +
        ",\"bufferViews\":" + Joined(writer.bufferViews) +
        ",\"buffers\":[{\"byteLength\":" + std::to_string(writer.bin.size()) + "}]}";
    while (json.size() % 4 != 0) json += ' ';

    std::string out;
    AppendU32(out, 0x46546C67u);  // "glTF"
    AppendU32(out, 2);
    // Counts the 12-byte header and 8 bytes of length and type before each chunk: 400 bytes of
    // JSON and 80 of binary make 508.
    AppendU32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + writer.bin.size()));
    AppendU32(out, static_cast<std::uint32_t>(json.size()));
    AppendU32(out, 0x4E4F534Au);  // "JSON"
    out += json;
    AppendU32(out, static_cast<std::uint32_t>(writer.bin.size()));
    AppendU32(out, 0x004E4942u);  // "BIN\0"
    out += writer.bin;
    return out;
}

}  // namespace models
