/*
 * Turns the bytes of a binary glTF file into placed triangles, materials and pictures, or into a
 * text that says what is wrong with them. The library parses the file first and calls LoadImage
 * for its pictures; then Reader walks the node tree from its roots, multiplies the matrices on the
 * way down, and has each primitive read, checked and moved into the game's axes. Problems found by
 * Reader are thrown with Fail and caught in DecodeModel, so its caller gets them as a string.
 */
#include "app/desktop/ModelFile.h"

// The one place the glTF reader is built: no file system (a .glb carries its own buffers and
// images) and no image decoder of its own (embedded pictures go through the sprite decoder).
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
// Its writer needs this even without a file system.
#include <fstream>

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "app/desktop/AssetFile.h"

namespace desktop {

namespace {

// This is 4,194,304 pixels: four pictures of 1024 by 1024 use it up exactly, which makes 16 MiB at
// four bytes a pixel.
constexpr std::size_t kMaxTexturePixels = std::size_t{1} << 22;  // over all of a model's pictures

// Not derived from std::exception, so DecodeModel catches it separately and returns the reason as
// it stands, without the "damaged glTF" wrapping.
struct Failure {
    std::string reason;
};

// Because this never returns, the code after a failed check may rely on what was checked, such as
// an index being in range.
[[noreturn]] void Fail(std::string reason) { throw Failure{std::move(reason)}; }

// glTF's 4x4 matrices are column-major, like Mat4; doubles here so that deep trees keep their
// precision.
using Matrix = std::array<double, 16>;
constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Applies b first and then a, so a parent's matrix goes on the left. Element (row, column) sits at
// column * 4 + row: the x translation, row 0 of column 3, is number 12.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix product{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += a[static_cast<std::size_t>(k * 4 + row)] * b[static_cast<std::size_t>(column * 4 + k)];
            }
            product[static_cast<std::size_t>(column * 4 + row)] = sum;
        }
    }
    return product;
}

double At(const Matrix& m, int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }

// A matrix given in the file wins over translation, rotation and scale. Without one, each of the
// three that is absent takes the value that changes nothing: zero, no turn, and one.
Matrix LocalMatrix(const tinygltf::Node& node, int index) {
    const std::string where = "node " + std::to_string(index);
    if (!node.matrix.empty()) {
        if (node.matrix.size() != 16) Fail(where + ": a matrix has 16 numbers");
        Matrix m{};
        std::copy(node.matrix.begin(), node.matrix.end(), m.begin());
        return m;
    }
    // Empty means absent, but any other wrong length must stop here, since the numbers are read by
    // index below.
    if ((!node.translation.empty() && node.translation.size() != 3) ||
        (!node.rotation.empty() && node.rotation.size() != 4) || (!node.scale.empty() && node.scale.size() != 3)) {
        Fail(where + ": translation and scale have 3 numbers, rotation 4");
    }
    const std::array<double, 3> t =
        node.translation.empty() ? std::array<double, 3>{0, 0, 0}
                                 : std::array<double, 3>{node.translation[0], node.translation[1], node.translation[2]};
    const std::array<double, 3> s = node.scale.empty()
                                        ? std::array<double, 3>{1, 1, 1}
                                        : std::array<double, 3>{node.scale[0], node.scale[1], node.scale[2]};
    // The quaternion is stored with w last, and the start value is no turn. The formula below
    // holds for a unit quaternion. With z = w = 0.7071, a quarter turn about z, the first column
    // becomes (0, 1, 0), so the x axis turns onto y.
    double x = 0, y = 0, z = 0, w = 1;
    if (!node.rotation.empty()) {
        x = node.rotation[0];
        y = node.rotation[1];
        z = node.rotation[2];
        w = node.rotation[3];
    }
    // Translation times rotation times scale, as columns.
    const Matrix rotation{1 - 2 * (y * y + z * z),
                          2 * (x * y + z * w),
                          2 * (x * z - y * w),
                          0,
                          2 * (x * y - z * w),
                          1 - 2 * (x * x + z * z),
                          2 * (y * z + x * w),
                          0,
                          2 * (x * z + y * w),
                          2 * (y * z - x * w),
                          1 - 2 * (x * x + y * y),
                          0,
                          0,
                          0,
                          0,
                          1};
    Matrix m = rotation;
    // Scaling whole columns is the same as multiplying the scale in on the right, so a vertex is
    // scaled along the node's own axes before it is turned.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            m[static_cast<std::size_t>(column * 4 + row)] *= s[static_cast<std::size_t>(column)];
        }
    }
    m[12] = t[0];
    m[13] = t[1];
    m[14] = t[2];
    return m;
}

// Zero stands for any type not listed; Locate turns it into a failure before the size is used in
// arithmetic.
std::size_t ComponentBytes(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_INT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// Made for a single pass over one model: the visited flags and the running totals belong to that
// pass. It keeps only a reference, so the model must outlive it.
class Reader {
public:
    explicit Reader(const tinygltf::Model& model) : model_(model) {}

    // Materials come before nodes because ReadPrimitive checks its material number against how
    // many have been read.
    ModelData Read() {
        ModelData data;
        for (std::size_t i = 0; i < model_.materials.size(); ++i) {
            data.materials.push_back(ReadMaterial(model_.materials[i], static_cast<int>(i)));
        }
        // One texture for each image, in the same order and even if it has no pixels, so an
        // image's number in the file is also its number in the result. ReadMaterial relies on
        // that.
        for (const tinygltf::Image& image : model_.images) {
            data.textures.push_back({image.width, image.height, image.image});
        }
        std::vector<int> roots;
        if (!model_.scenes.empty()) {
            // A negative default means that the file names none; the first scene is taken then.
            const int scene = model_.defaultScene >= 0 ? model_.defaultScene : 0;
            if (static_cast<std::size_t>(scene) >= model_.scenes.size()) Fail("no scene " + std::to_string(scene));
            roots = model_.scenes[static_cast<std::size_t>(scene)].nodes;
        } else {
            // No scene: every node no other node holds is a root.
            std::vector<bool> held(model_.nodes.size(), false);
            for (const tinygltf::Node& node : model_.nodes) {
                for (const int child : node.children) {
                    // Numbers out of range are only passed over here; AddNode fails on them when
                    // it reaches the parent.
                    if (child >= 0 && static_cast<std::size_t>(child) < held.size()) {
                        held[static_cast<std::size_t>(child)] = true;
                    }
                }
            }
            for (std::size_t i = 0; i < held.size(); ++i) {
                if (!held[i]) roots.push_back(static_cast<int>(i));
            }
        }
        // Must be sized before the walk, as AddNode indexes it with node numbers. The flags are
        // shared by all roots, so a node reached from two of them is caught too.
        visited_.assign(model_.nodes.size(), false);
        for (const int root : roots) {
            AddNode(root, kIdentity, 1, data);
        }
        return data;
    }

private:
    // A base colour or emissive colour without the expected count of numbers is left at
    // ModelMaterial's own default.
    ModelMaterial ReadMaterial(const tinygltf::Material& material, int index) {
        const auto& pbr = material.pbrMetallicRoughness;
        ModelMaterial read;
        if (pbr.baseColorFactor.size() == 4) {
            read.baseColor = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                              static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
        }
        read.metallic = static_cast<float>(pbr.metallicFactor);
        read.roughness = static_cast<float>(pbr.roughnessFactor);
        // The other alpha modes, opaque and masked, both end up as not blended.
        read.blend = material.alphaMode == "BLEND";
        if (material.emissiveFactor.size() == 3) {
            read.emissive = {static_cast<float>(material.emissiveFactor[0]),
                             static_cast<float>(material.emissiveFactor[1]),
                             static_cast<float>(material.emissiveFactor[2])};
        }
        // The material names a texture, and the texture names an image; the result keeps only the
        // image. If the material names texture 2 and its source is image 0, read.texture becomes
        // 0.
        if (pbr.baseColorTexture.index >= 0) {
            const std::string where = "material " + std::to_string(index);
            const auto texture = static_cast<std::size_t>(pbr.baseColorTexture.index);
            if (texture >= model_.textures.size()) Fail(where + ": no texture " + std::to_string(texture));
            const int source = model_.textures[texture].source;
            if (source < 0 || static_cast<std::size_t>(source) >= model_.images.size()) {
                Fail(where + ": texture " + std::to_string(texture) + " has no image");
            }
            if (model_.images[static_cast<std::size_t>(source)].image.empty()) {
                Fail(where + ": image " + std::to_string(source) + " is not embedded in the file");
            }
            read.texture = source;
        }
        // ReadPrimitive takes TEXCOORD_0 alone, so a material that asks for another set would be
        // drawn with the wrong coordinates. The number is 0 when there is no texture, which
        // passes.
        if (pbr.baseColorTexture.texCoord != 0) {
            Fail("material " + std::to_string(index) + ": only the first set of texture coordinates is read");
        }
        return read;
    }

    // Goes depth first, handing each child the product of all matrices above it. Roots count as
    // level 1, and the limit keeps a long chain of nodes from using up the call stack.
    void AddNode(int index, const Matrix& parent, int depth, ModelData& data) {
        if (depth > kMaxModelNodeDepth) {
            Fail("the node tree is deeper than " + std::to_string(kMaxModelNodeDepth) + " levels");
        }
        if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size()) {
            Fail("no node " + std::to_string(index));
        }
        // A cycle would otherwise recurse until the depth limit, and shared children could
        // multiply the work at every level. Two nodes may still use the same mesh: each then gets
        // its own placed copy, and both copies count towards the vertex total.
        if (visited_[static_cast<std::size_t>(index)]) {
            Fail("node " + std::to_string(index) + " is reached twice (a cycle, or a child of two parents)");
        }
        visited_[static_cast<std::size_t>(index)] = true;
        const tinygltf::Node& node = model_.nodes[static_cast<std::size_t>(index)];
        // The node's own matrix acts on a vertex first, then its parent's, and so on up to the
        // root.
        const Matrix world = Multiply(parent, LocalMatrix(node, index));
        // A node without a mesh draws nothing itself but still moves its children.
        if (node.mesh >= 0) {
            if (static_cast<std::size_t>(node.mesh) >= model_.meshes.size()) {
                Fail("node " + std::to_string(index) + ": no mesh " + std::to_string(node.mesh));
            }
            const tinygltf::Mesh& mesh = model_.meshes[static_cast<std::size_t>(node.mesh)];
            for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
                const std::string where = "mesh " + std::to_string(node.mesh) + " primitive " + std::to_string(p);
                data.primitives.push_back(ReadPrimitive(mesh.primitives[p], world, data.materials.size(), where));
            }
        }
        for (const int child : node.children) {
            AddNode(child, world, depth + 1, data);
        }
    }

    // The bytes of an accessor's elements, each checked to lie inside its view and buffer.
    struct Elements {
        // Points into the model's own buffer and owns nothing, so it is good only while the model
        // is unchanged.
        const std::uint8_t* first = nullptr;
        // Bytes from the start of one element to the start of the next. It is larger than the
        // element itself when several attributes are interleaved.
        std::size_t stride = 0;
        std::size_t count = 0;
        int componentType = 0;
        // Says that whole numbers stand for fractions of their type's largest value.
        bool normalized = false;
    };

    // Follows accessor, view and buffer in turn and checks each number before it is used to index
    // the next. Floats and ReadIndices read raw memory without further bounds checks, so they
    // depend on this and on staying below count.
    Elements Locate(int index, int components, const std::string& what) const {
        const std::string where = what + " (accessor " + std::to_string(index) + ")";
        if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) Fail(where + ": no such accessor");
        const tinygltf::Accessor& accessor = model_.accessors[static_cast<std::size_t>(index)];
        if (accessor.sparse.isSparse) Fail(where + ": sparse accessors are not read");
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != components) {
            Fail(where + ": expected " + std::to_string(components) + " components an element");
        }
        const std::size_t componentBytes = ComponentBytes(accessor.componentType);
        if (componentBytes == 0) Fail(where + ": unknown component type " + std::to_string(accessor.componentType));
        if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model_.bufferViews.size()) {
            Fail(where + ": no buffer view " + std::to_string(accessor.bufferView));
        }
        const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size()) {
            Fail(where + ": its view names no buffer " + std::to_string(view.buffer));
        }
        const std::vector<unsigned char>& buffer = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
        // The offset is tested first so that the subtraction cannot wrap. Adding offset and length
        // instead could overflow and let a huge length through.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
            Fail(where + ": its view of " + std::to_string(view.byteLength) + " bytes at " +
                 std::to_string(view.byteOffset) + " lies outside its buffer of " + std::to_string(buffer.size()));
        }
        const std::size_t elementBytes = componentBytes * static_cast<std::size_t>(components);
        // A stride of 0 means that the elements are packed: three floats then give 12.
        const std::size_t stride = view.byteStride == 0 ? elementBytes : view.byteStride;
        if (stride < elementBytes) Fail(where + ": a stride of " + std::to_string(stride) + " overlaps its elements");
        if (accessor.count > kMaxModelIndices) Fail(where + ": " + std::to_string(accessor.count) + " elements");
        // The last element needs only its own bytes, not a whole stride. Ten elements of 12 bytes
        // at a stride of 32 need 32 * 9 + 12 = 300 bytes from the accessor's offset. With a count
        // of 0, count - 1 would wrap, so that case is left out.
        if (accessor.count > 0) {
            // The offset lies inside the view, the count is bounded and the reader refuses strides past
            // 252 bytes, so this cannot overflow.
            if (accessor.byteOffset > view.byteLength ||
                accessor.byteOffset + stride * (accessor.count - 1) + elementBytes > view.byteLength) {
                Fail(where + ": " + std::to_string(accessor.count) + " elements from byte " +
                     std::to_string(accessor.byteOffset) + " run past its view of " + std::to_string(view.byteLength) +
                     " bytes");
            }
        }
        return {buffer.data() + view.byteOffset + accessor.byteOffset, stride, accessor.count, accessor.componentType,
                accessor.normalized};
    }

    // Element i's components as floats: floats as they are, normalised integers scaled to 0..1.
    template <std::size_t N>
    static std::array<float, N> Floats(const Elements& elements, std::size_t i, const std::string& what) {
        std::array<float, N> out{};
        // The caller keeps i below elements.count; nothing here tests it.
        const std::uint8_t* at = elements.first + elements.stride * i;
        for (std::size_t c = 0; c < N; ++c) {
            switch (elements.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied rather than read through a float pointer, because the offsets and
                    // strides of the file are not checked for alignment.
                    std::memcpy(&out[c], at + c * 4, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // Without the normalised flag a 255 would mean 255 and not 1. With it, 51
                    // becomes 0.2.
                    if (!elements.normalized) Fail(what + ": whole numbers where fractions belong");
                    out[c] = static_cast<float>(at[c]) / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    if (!elements.normalized) Fail(what + ": whole numbers where fractions belong");
                    std::uint16_t value = 0;
                    std::memcpy(&value, at + c * 2, 2);
                    out[c] = static_cast<float>(value) / 65535.0f;
                    break;
                }
                default:
                    Fail(what + ": component type " + std::to_string(elements.componentType) + " is not read");
            }
            // A single NaN or infinity would spread through the matrix arithmetic in Place into
            // positions and normals.
            if (!std::isfinite(out[c])) Fail(what + ": a number that is not finite");
        }
        return out;
    }

    // Positions are read first because their count fixes the number of vertices, which the other
    // attributes must match. Place comes last: it needs the indices to set the winding and to
    // build missing normals.
    ModelPrimitive ReadPrimitive(const tinygltf::Primitive& primitive, const Matrix& world, std::size_t materials,
                                 const std::string& where) {
        // A mode of -1 means that the file gives none, which glTF defines as triangles.
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) {
            Fail(where + ": only triangles are drawn, not mode " + std::to_string(primitive.mode));
        }
        const auto attribute = [&primitive](const char* name) {
            const auto found = primitive.attributes.find(name);
            return found == primitive.attributes.end() ? std::optional<int>() : std::optional<int>(found->second);
        };
        const std::optional<int> positionAccessor = attribute("POSITION");
        if (!positionAccessor) Fail(where + ": no POSITION");
        const Elements positions = Locate(*positionAccessor, 3, where + " POSITION");
        if (positions.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) Fail(where + ": POSITION is not floats");
        // Added up over the whole model and tested before the vertices are allocated, so many
        // primitives of modest size cannot pass the limit together.
        totalVertices_ += positions.count;
        if (totalVertices_ > kMaxModelVertices) {
            Fail("more than " + std::to_string(kMaxModelVertices) + " vertices in the model");
        }
        ModelPrimitive read;
        // A negative number means no material; it passes the check and is stored as it is.
        if (primitive.material >= 0 && static_cast<std::size_t>(primitive.material) >= materials) {
            Fail(where + ": no material " + std::to_string(primitive.material));
        }
        read.material = primitive.material;
        read.vertices.resize(positions.count);
        for (std::size_t i = 0; i < positions.count; ++i) {
            const auto p = Floats<3>(positions, i, where + " POSITION");
            read.vertices[i].position = {p[0], p[1], p[2]};
        }
        const std::optional<int> normalAccessor = attribute("NORMAL");
        if (normalAccessor) {
            const Elements normals = Locate(*normalAccessor, 3, where + " NORMAL");
            RequireCount(normals, positions.count, where + " NORMAL");
            for (std::size_t i = 0; i < normals.count; ++i) {
                const auto n = Floats<3>(normals, i, where + " NORMAL");
                read.vertices[i].normal = {n[0], n[1], n[2]};
            }
        }
        if (const std::optional<int> uvAccessor = attribute("TEXCOORD_0")) {
            const Elements uvs = Locate(*uvAccessor, 2, where + " TEXCOORD_0");
            RequireCount(uvs, positions.count, where + " TEXCOORD_0");
            for (std::size_t i = 0; i < uvs.count; ++i) {
                const auto uv = Floats<2>(uvs, i, where + " TEXCOORD_0");
                read.vertices[i].u = uv[0];
                read.vertices[i].v = uv[1];
            }
        }
        if (const std::optional<int> colorAccessor = attribute("COLOR_0")) {
            // Colours may have three or four components, so the type is looked up before Locate is
            // told what to expect. The bounds are tested here as well, because this comes before
            // Locate; a bad number gives false, and Locate then reports it.
            const bool rgb = *colorAccessor >= 0 &&
                             static_cast<std::size_t>(*colorAccessor) < model_.accessors.size() &&
                             model_.accessors[static_cast<std::size_t>(*colorAccessor)].type == TINYGLTF_TYPE_VEC3;
            const Elements colors = Locate(*colorAccessor, rgb ? 3 : 4, where + " COLOR_0");
            RequireCount(colors, positions.count, where + " COLOR_0");
            for (std::size_t i = 0; i < colors.count; ++i) {
                engine::Color& color = read.vertices[i].color;
                if (rgb) {
                    const auto c = Floats<3>(colors, i, where + " COLOR_0");
                    // Three components carry no alpha, so the vertex is made opaque.
                    color = {c[0], c[1], c[2], 1.0f};
                } else {
                    const auto c = Floats<4>(colors, i, where + " COLOR_0");
                    color = {c[0], c[1], c[2], c[3]};
                }
            }
        }
        ReadIndices(primitive, read, where);
        Place(read, world, !normalAccessor);
        return read;
    }

    // The attribute loops run to the attribute's own count while writing into the vertices, so a
    // longer attribute would write past their end and a shorter one would leave some unset.
    static void RequireCount(const Elements& elements, std::size_t count, const std::string& what) {
        if (elements.count != count) {
            Fail(what + ": " + std::to_string(elements.count) + " elements for " + std::to_string(count) + " vertices");
        }
    }

    void ReadIndices(const tinygltf::Primitive& primitive, ModelPrimitive& read, const std::string& where) {
        const std::size_t vertexCount = read.vertices.size();
        if (primitive.indices < 0) {
            // Without indices, each three vertices in a row make a triangle, and one or two left
            // over are dropped: 8 vertices give the indices 0 to 5.
            read.indices.resize(vertexCount - vertexCount % 3);
            for (std::size_t i = 0; i < read.indices.size(); ++i) read.indices[i] = static_cast<std::uint32_t>(i);
        } else {
            const Elements indices = Locate(primitive.indices, 1, where + " indices");
            const std::size_t bytes = ComponentBytes(indices.componentType);
            if (indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
                Fail(where + ": indices are unsigned whole numbers");
            }
            if (indices.count % 3 != 0) {
                Fail(where + ": " + std::to_string(indices.count) + " indices are not whole triangles");
            }
            // Tested before the resize, like the vertex total, and kept across all primitives of
            // the model.
            totalIndices_ += indices.count;
            if (totalIndices_ > kMaxModelIndices) {
                Fail("more than " + std::to_string(kMaxModelIndices) + " indices in the model");
            }
            read.indices.resize(indices.count);
            for (std::size_t i = 0; i < indices.count; ++i) {
                // Starts at zero because an index of one or two bytes fills only the low end. The
                // two bytes 0x2C 0x01 give 300.
                std::uint32_t value = 0;
                std::memcpy(&value, indices.first + indices.stride * i,
                            bytes);  // little-endian, as the file
                // Place uses the indices to look up vertices without testing them again.
                if (value >= vertexCount) {
                    Fail(where + ": index " + std::to_string(value) + " past its " + std::to_string(vertexCount) +
                         " vertices");
                }
                read.indices[i] = value;
            }
        }
    }

    // Into the node's place, and from glTF's right-handed axes to the game's left-handed ones by
    // mirroring x: a model's right (-x in the file) comes out on the right.
    static void Place(ModelPrimitive& primitive, const Matrix& world, bool makeNormals) {
        std::array<std::array<double, 3>, 3> cofactor{};  // turns normals like the inverse transpose, up to scale
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Taking the next two rows and columns in a circle gives each cofactor its sign
                // without a separate alternating factor. Row 0, column 1 uses rows 1 and 2 with
                // columns 2 and 0.
                const int r1 = (row + 1) % 3, r2 = (row + 2) % 3, c1 = (column + 1) % 3, c2 = (column + 2) % 3;
                cofactor[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                    At(world, r1, c1) * At(world, r2, c2) - At(world, r1, c2) * At(world, r2, c1);
            }
        }
        // Expanded along the first row from the cofactors already at hand. Below zero, the node's
        // matrix mirrors the model.
        double determinant = 0.0;
        for (int column = 0; column < 3; ++column) {
            determinant += At(world, 0, column) * cofactor[0][static_cast<std::size_t>(column)];
        }
        // The cofactors equal the inverse transpose times the determinant, so under a mirroring
        // node they would point normals inwards. A scale of (-1, 1, 1) gives the diagonal (1, -1,
        // -1); times -1 it is (-1, 1, 1), as it should be.
        const double sign = determinant < 0.0 ? -1.0 : 1.0;
        for (ModelVertex& vertex : primitive.vertices) {
            const double p[3] = {vertex.position.x, vertex.position.y, vertex.position.z};
            const double n[3] = {vertex.normal.x, vertex.normal.y, vertex.normal.z};
            double placed[3];
            double turned[3];
            for (int row = 0; row < 3; ++row) {
                // Starts from the translation, which moves positions but must not touch normals.
                placed[row] = At(world, row, 3);
                turned[row] = 0.0;
                for (int column = 0; column < 3; ++column) {
                    placed[row] += At(world, row, column) * p[column];
                    // Normals cannot use the matrix itself when the scale is uneven. A scale of
                    // (2, 1, 1) has the cofactors (1, 2, 2), so the normal (1, 1, 0) turns to (1,
                    // 2, 0) and stays square to the stretched surface.
                    turned[row] +=
                        sign * cofactor[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] * n[column];
                }
            }
            vertex.position = {static_cast<float>(-placed[0]), static_cast<float>(placed[1]),
                               static_cast<float>(placed[2])};
            // Mirrored in x just like the position. The cofactors also change the length, hence
            // the normalising.
            vertex.normal = engine::Normalized(engine::Vector3{
                static_cast<float>(-turned[0]), static_cast<float>(turned[1]), static_cast<float>(turned[2])});
        }
        // The mirror turns the winding over; a mirroring node turns it back.
        if (determinant > 0.0) {
            for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
                // Swapping two corners reverses a triangle: 0, 1, 2 becomes 0, 2, 1. This has to
                // happen before normals are made below, since the direction of their cross product
                // depends on the order of the corners.
                std::swap(primitive.indices[i + 1], primitive.indices[i + 2]);
            }
        }
        if (makeNormals) {
            // No normals in the file: each corner gets the area-weighted normal of its triangles.
            std::vector<engine::Vector3> sums(primitive.vertices.size(), engine::Vector3{0.0f, 0.0f, 0.0f});
            for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
                const std::uint32_t a = primitive.indices[i], b = primitive.indices[i + 1],
                                    c = primitive.indices[i + 2];
                // The cross product is twice as long as the triangle's area, so adding it without
                // normalising gives large triangles more say. An area of 6 adds a vector of length
                // 12, an area of 1 one of length 2.
                const engine::Vector3 face =
                    engine::Cross(primitive.vertices[b].position - primitive.vertices[a].position,
                                  primitive.vertices[c].position - primitive.vertices[a].position);
                sums[a] = sums[a] + face;
                sums[b] = sums[b] + face;
                sums[c] = sums[c] + face;
            }
            // The sums come from positions already placed and mirrored, so these normals need no
            // turning. Triangles that share a vertex are smoothed together; those with vertices of
            // their own keep flat faces.
            for (std::size_t i = 0; i < sums.size(); ++i) primitive.vertices[i].normal = engine::Normalized(sums[i]);
        }
    }

    const tinygltf::Model& model_;
    // One flag for each node, set when AddNode enters it and not cleared during the walk.
    std::vector<bool> visited_;
    std::size_t totalVertices_ = 0;
    std::size_t totalIndices_ = 0;
};

// What the picture loader is given: the model being read (its buffers already are) and the pixels its
// pictures may still take.
struct ImageContext {
    const tinygltf::Model* model;
    // Shared by all pictures of one model and counted down as each is decoded.
    std::size_t pixelsLeft;
};

// Pictures inside the file decode as sprites do, within a pixel budget read from the PNG header
// first. The reader hands over a picture's view unchecked, so it must lie inside one of the buffers.
bool LoadImage(tinygltf::Image* image, const int index, std::string* error, std::string*, int, int,
               const unsigned char* bytes, int size, void* context) {
    auto& images = *static_cast<ImageContext*>(context);
    std::size_t& left = images.pixelsLeft;
    const std::string where = "image " + std::to_string(index);
    const auto at = reinterpret_cast<std::uintptr_t>(bytes);
    // The addresses are compared as whole numbers, since ordering pointers into different arrays
    // has no defined meaning. Each buffer is tried in turn because the call does not say which one
    // the picture belongs to.
    const bool inside =
        size >= 0 && std::any_of(images.model->buffers.begin(), images.model->buffers.end(),
                                 [at, size](const tinygltf::Buffer& buffer) {
                                     const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data.data());
                                     // The distance from the buffer's start is tested before it is
                                     // subtracted from the size, so the remaining space cannot
                                     // wrap round to a huge number.
                                     return at >= begin && at - begin <= buffer.data.size() &&
                                            static_cast<std::size_t>(size) <= buffer.data.size() - (at - begin);
                                 });
    if (!inside) {
        *error = where + ": its view lies outside its buffer";
        return false;
    }
    // In a PNG the width is at byte 16 and the height at byte 20, after the signature and the
    // start of the first chunk, so 24 bytes hold both. Testing them here refuses a huge picture
    // before memory is spent on its pixels. Shorter data goes on to the decoder.
    if (size >= 24) {
        // PNG numbers have their highest byte first: 0, 0, 2, 0 reads as 512.
        const auto word = [bytes](int offset) {
            return (std::size_t{bytes[offset]} << 24) | (std::size_t{bytes[offset + 1]} << 16) |
                   (std::size_t{bytes[offset + 2]} << 8) | std::size_t{bytes[offset + 3]};
        };
        // Both sides are held to the limit before they are multiplied, which keeps the product
        // small as well.
        if (word(16) > static_cast<std::size_t>(kMaxSpriteSide) ||
            word(20) > static_cast<std::size_t>(kMaxSpriteSide) || word(16) * word(20) > left) {
            *error = where + ": larger than a model's pictures may be";
            return false;
        }
    }
    auto decoded = DecodeSprite(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(std::max(size, 0))));
    if (auto* problem = std::get_if<std::string>(&decoded)) {
        *error = where + ": " + *problem;
        return false;
    }
    SpritePixels& pixels = std::get<SpritePixels>(decoded);
    // The smaller of the two is taken so that the unsigned budget stops at 0 instead of wrapping.
    // From the full budget, a picture of 1024 by 1024 leaves 3,145,728 pixels.
    left -= std::min(left, static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    image->width = pixels.width;
    image->height = pixels.height;
    // Describes the pixels as four channels of one byte each, matching the decoder's RGBA bytes
    // that are moved in below.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(pixels.rgba);
    return true;
}

}  // namespace

std::variant<ModelData, std::string> DecodeModel(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxModelFileBytes) {
        return std::string("larger than any model");
    }
    // A binary glTF file opens with a header of 12 bytes whose first four spell the name. Testing
    // the length first keeps the comparison inside the data.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "glTF", 4) != 0) {
        return std::string("not a binary glTF file");
    }
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    // Points at the very model the loader is about to fill, since LoadImage looks for its bytes in
    // that model's buffers. Each call starts with a full pixel budget.
    ImageContext images{&model, kMaxTexturePixels};
    loader.SetImageLoader(LoadImage, &images);
    std::string error;
    std::string warning;
    try {
        if (!loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                         static_cast<unsigned int>(bytes.size()))) {
            while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
            // Line ends and blanks at the end of the library's message are cut off so that the
            // closing bracket follows the text directly.
            return "damaged glTF (" + (error.empty() ? std::string("no reason given") : error) + ")";
        }
        // The result holds its own vertices, indices and pixels, so the parsed model can go when
        // this function returns.
        return Reader(model).Read();
    } catch (const Failure& failure) {
        return failure.reason;
    } catch (const std::exception& thrown) {
        // Takes whatever standard exceptions parsing or reading may raise, such as a failed
        // allocation, so that they too become a text.
        return std::string("damaged glTF (") + thrown.what() + ")";
    }
}

// A problem in reading the file is passed on as it came, while one in decoding gets the path put
// in front, since DecodeModel sees only bytes and cannot name the file.
std::variant<ModelData, std::string> LoadModel(const std::filesystem::path& file) {
    auto read = ReadAssetFile(file, kMaxModelFileBytes, "model");
    if (auto* problem = std::get_if<std::string>(&read)) {
        return *problem;
    }
    const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    auto decoded = DecodeModel(bytes);
    if (auto* problem = std::get_if<std::string>(&decoded)) {
        return file.string() + ": " + *problem;
    }
    return decoded;
}

}  // namespace desktop
