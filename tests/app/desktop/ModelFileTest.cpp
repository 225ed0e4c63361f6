/*
 * Pins down how binary glTF bytes become the game's meshes, materials and textures, and how broken
 * bytes are turned away. The tests start from one small textured square, edit its JSON or its
 * finished bytes, and hand the result to the decoder, which answers with either a model or a
 * message saying what is wrong. Good models are compared value by value, damaged ones by a part of
 * the message. The last tests go through files on disk, ending with the models the game ships.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/ModelFile.h"
#include "app/runtime/Session.h"
#include "tests/support/SampleModel.h"
#include "tests/support/TempFolder.h"

namespace {

using testing::HasSubstr;
using testing_support::GltfParts;
using testing_support::SampleModel;

// Takes the model out of the decoder's answer. A message instead is recorded as a failure and an
// empty model returned, because gtest's fatal assertions only work in functions returning void.
// The caller must therefore assert the primitive count before it indexes anything.
desktop::ModelData Decoded(const std::vector<std::uint8_t>& bytes) {
    auto decoded = desktop::DecodeModel(bytes);
    if (const auto* problem = std::get_if<std::string>(&decoded)) {
        ADD_FAILURE() << *problem;
        return {};
    }
    return std::get<desktop::ModelData>(std::move(decoded));
}

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(ModelFile, ReadsMeshesMaterialsAndTexturesThroughTheNodeTree) {
    const desktop::ModelData model = Decoded(SampleModel().Glb());
    ASSERT_EQ(model.primitives.size(), 1u);
    const desktop::ModelPrimitive& square = model.primitives[0];
    ASSERT_EQ(square.vertices.size(), 4u);
    // Scaled by 2 in the child, moved up 1 by the parent, and x mirrored into the game's axes,
    // which turns each triangle's winding over to stay counter-clockwise seen from its front.
    ExpectNear(square.vertices[0].position, {1.0f, 0.0f, 0.0f});
    // This corner starts at (0.5, 0.5): doubled it is (1, 1), raised it is (1, 2), and mirrored it
    // is (-1, 2).
    ExpectNear(square.vertices[2].position, {-1.0f, 2.0f, 0.0f});
    ExpectNear(square.vertices[1].normal, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(square.indices, (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}));
    EXPECT_FLOAT_EQ(square.vertices[1].u, 1.0f);
    EXPECT_FLOAT_EQ(square.vertices[2].v, 0.0f);
    EXPECT_EQ(square.vertices[3].color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(square.vertices[0].color, engine::Color{});

    ASSERT_EQ(square.material, 0);
    ASSERT_EQ(model.materials.size(), 1u);
    const desktop::ModelMaterial& material = model.materials[0];
    EXPECT_EQ(material.baseColor, (engine::Color{1.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(material.metallic, 0.25f);
    EXPECT_FLOAT_EQ(material.roughness, 0.75f);
    ExpectNear(material.emissive, {0.0f, 0.0f, 0.5f});
    ASSERT_EQ(material.texture, 0);
    ASSERT_EQ(model.textures.size(), 1u);
    EXPECT_EQ(model.textures[0].width, 2);
    EXPECT_EQ(model.textures[0].rgba,
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}));
}

TEST(ModelFile, AMatrixPlacesANodeAsItsTranslationRotationAndScaleDo) {
    // A quarter turn about z, scaled by 2 and moved along x, given both ways.
    GltfParts parts = SampleModel();
    // glTF orders a quaternion x, y, z, w, so the sine and cosine of 45 degrees in the last two
    // places give the quarter turn.
    parts.json["nodes"][1]["rotation"] = {0.0, 0.0, 0.70710678, 0.70710678};
    parts.json["nodes"][1]["translation"] = {3.0, 0.0, 0.0};
    const desktop::ModelData trs = Decoded(parts.Glb());
    // A glTF node has either a matrix or the separate parts, not both, so all three go before the
    // matrix is set. The first model is already decoded and is not touched by these edits.
    parts.json["nodes"][1].erase("rotation");
    parts.json["nodes"][1].erase("translation");
    parts.json["nodes"][1].erase("scale");
    // The sixteen numbers run column by column: x goes to (0, 2, 0), y to (-2, 0, 0), z to (0, 0,
    // 2), and the last column holds the move (3, 0, 0).
    parts.json["nodes"][1]["matrix"] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 3, 0, 0, 1};
    const desktop::ModelData matrix = Decoded(parts.Glb());
    ASSERT_EQ(trs.primitives.size(), 1u);
    ASSERT_EQ(matrix.primitives.size(), 1u);
    for (std::size_t i = 0; i < 4; ++i) {
        ExpectNear(matrix.primitives[0].vertices[i].position, trs.primitives[0].vertices[i].position);
    }
    // (0.5, 0.5) turned a quarter, doubled, moved 3 along x and 1 up, then mirrored.
    ExpectNear(trs.primitives[0].vertices[2].position, {-2.0f, 2.0f, 0.0f});
}

TEST(ModelFile, TrianglesWithoutIndicesOrNormalsGetThemMade) {
    GltfParts parts = SampleModel();
    auto& primitive = parts.json["meshes"][0]["primitives"][0];
    primitive.erase("indices");
    primitive["attributes"].erase("NORMAL");
    // Without indices the vertices are taken three at a time, so the four corners are cut to three
    // to make one whole triangle. The accessors are found through the attributes, and their counts
    // must agree with one another.
    for (const char* attribute : {"POSITION", "TEXCOORD_0", "COLOR_0"}) {
        parts.json["accessors"][primitive["attributes"][attribute].get<std::size_t>()]["count"] = 3;
    }
    const desktop::ModelData model = Decoded(parts.Glb());
    ASSERT_EQ(model.primitives.size(), 1u);
    // The corners are numbered 0, 1, 2 in order, then the mirrored x axis swaps the last two.
    EXPECT_EQ(model.primitives[0].indices, (std::vector<std::uint32_t>{0, 2, 1}));
    for (const desktop::ModelVertex& vertex : model.primitives[0].vertices) {
        ExpectNear(vertex.normal, {0.0f, 0.0f, 1.0f});
    }
}

struct BadCase {
    const char* name;
    // Called inside the test body, so the bytes are built when the case runs and not while the
    // table is set up.
    std::function<std::vector<std::uint8_t>()> bytes;
    const char* message;
};

// Builds a fresh sample for each call, so an edit never leaks into another case. The change has to
// come before Glb(), which packs the edited JSON.
std::vector<std::uint8_t> Changed(const std::function<void(GltfParts&)>& change) {
    GltfParts parts = SampleModel();
    change(parts);
    return parts.Glb();
}

class BadModel : public testing::TestWithParam<BadCase> {};

TEST_P(BadModel, IsRefusedWithItsReason) {
    const auto decoded = desktop::DecodeModel(GetParam().bytes());
    // Asserted first because std::get throws when the variant holds a model instead.
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    EXPECT_THAT(std::get<std::string>(decoded), HasSubstr(GetParam().message));
}

// Each row expects the message for its own kind of damage. The first view's 48 bytes hold four
// positions of 12 bytes, so a count of 5 would need 60, an offset of 40 leaves only 8, and a
// stride of 4 would start a position inside the one before.
INSTANTIATE_TEST_SUITE_P(
    ModelFile, BadModel,
    testing::Values(
        BadCase{"Empty", [] { return std::vector<std::uint8_t>{}; }, "not a binary glTF file"},
        BadCase{"BadMagic",
                [] {
                    auto bytes = SampleModel().Glb();
                    bytes[0] = 'x';
                    return bytes;
                },
                "not a binary glTF file"},
        BadCase{"Truncated",
                [] {
                    auto bytes = SampleModel().Glb();
                    bytes.resize(bytes.size() / 2);
                    return bytes;
                },
                "damaged glTF"},
        BadCase{"TreeTooDeep",
                [] {
                    return Changed([](GltfParts& parts) {
                        // The sample's two nodes are parent and child; each round hangs one more
                        // node under the last, giving a chain of 40. The index i is right only
                        // because each new node is appended at exactly that place.
                        for (std::size_t i = 2; i < 40; ++i) {
                            parts.json["nodes"][i - 1]["children"] = {i};
                            parts.json["nodes"].push_back(nlohmann::json::object());
                        }
                    });
                },
                "deeper than 32 levels"},
        BadCase{"Cycle", [] { return Changed([](GltfParts& parts) { parts.json["nodes"][1]["children"] = {0}; }); },
                "node 0 is reached twice"},
        BadCase{"ViewPastItsBuffer",
                [] { return Changed([](GltfParts& parts) { parts.json["bufferViews"][0]["byteLength"] = 4096; }); },
                "outside its buffer"},
        BadCase{"CountPastItsView",
                [] { return Changed([](GltfParts& parts) { parts.json["accessors"][0]["count"] = 5; }); },
                "5 elements from byte 0 run past its view of 48 bytes"},
        BadCase{"OffsetPastItsView",
                [] { return Changed([](GltfParts& parts) { parts.json["accessors"][0]["byteOffset"] = 40; }); },
                "run past its view"},
        BadCase{"StrideOverlapsElements",
                [] { return Changed([](GltfParts& parts) { parts.json["bufferViews"][0]["byteStride"] = 4; }); },
                "a stride of 4 overlaps its elements"},
        BadCase{"AbsurdStride",
                [] {
                    return Changed([](GltfParts& parts) {
                        // glTF allows a stride of at most 252. Stepping by this one in 32-bit
                        // arithmetic would wrap round: twice 4294967295 comes out as 4294967294.
                        parts.json["bufferViews"][0]["byteStride"] = std::numeric_limits<std::uint32_t>::max();
                    });
                },
                "byteStride"},
        BadCase{"AbsurdCount",
                [] { return Changed([](GltfParts& parts) { parts.json["accessors"][0]["count"] = 100000000; }); },
                "100000000 elements"},
        BadCase{"IndexPastTheVertices",
                [] {
                    return Changed([](GltfParts& parts) {
                        // The four vertex attributes shrink together, so their counts still agree
                        // and the refusal comes from the index list, which still names corner 3.
                        for (std::size_t accessor = 0; accessor < 4; ++accessor)
                            parts.json["accessors"][accessor]["count"] = 3;
                    });
                },
                "index 3 past its 3 vertices"},
        BadCase{"AttributeCountsDiffer",
                [] { return Changed([](GltfParts& parts) { parts.json["accessors"][1]["count"] = 3; }); },
                "3 elements for 4 vertices"},
        BadCase{
            "ImagePastItsBuffer",
            [] {
                return Changed([](GltfParts& parts) {
                    parts.json["bufferViews"][parts.json["images"][0]["bufferView"].get<std::size_t>()]["byteLength"] =
                        1 << 20;
                });
            },
            "image 0: its view lies outside its buffer"},
        BadCase{"TextureWithoutImage",
                [] { return Changed([](GltfParts& parts) { parts.json["textures"][0]["source"] = 7; }); },
                "texture 0 has no image"},
        BadCase{"ImageNotAPicture",
                [] {
                    return Changed([](GltfParts& parts) {
                        const char text[] = "not a picture";
                        // The new view lies inside the buffer, so the refusal has to come from
                        // reading the picture. Its 14 bytes include the text's closing zero.
                        parts.json["images"][0]["bufferView"] = parts.AddView(text, sizeof text);
                    });
                },
                "not a PNG file"},
        BadCase{"LinesNotTriangles",
                [] { return Changed([](GltfParts& parts) { parts.json["meshes"][0]["primitives"][0]["mode"] = 1; }); },
                "only triangles are drawn"}),
    [](const testing::TestParamInfo<BadCase>& tested) { return std::string(tested.param.name); });

TEST(ModelFile, LoadingNamesTheFileThatIsMissingOrDamaged) {
    const testing_support::TempFolder folder;
    const auto missing = desktop::LoadModel(folder.Path() / "Duck.glb");
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_THAT(std::get<std::string>(missing), HasSubstr("no file " + (folder.Path() / "Duck.glb").string()));

    auto bytes = SampleModel().Glb();
    testing_support::WriteFile(folder.Path() / "Good.glb", std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(std::holds_alternative<desktop::ModelData>(desktop::LoadModel(folder.Path() / "Good.glb")));
    // Forty bytes keep the 12-byte header and the start of the JSON chunk, so the file is
    // recognised as glTF but is incomplete.
    bytes.resize(40);
    testing_support::WriteFile(folder.Path() / "Torn.glb", std::string(bytes.begin(), bytes.end()));
    const auto torn = desktop::LoadModel(folder.Path() / "Torn.glb");
    ASSERT_TRUE(std::holds_alternative<std::string>(torn));
    // The loader puts the path in front of the decoder's own reason.
    EXPECT_THAT(std::get<std::string>(torn), HasSubstr((folder.Path() / "Torn.glb").string() + ": damaged glTF"));
}

// The models tool checks its files as glTF; this reads each through the game's own loader, which is
// stricter about what it draws (embedded pictures, triangles only, sizes in range).
TEST(ModelFile, EveryShippedModelLoadsWithItsTextures) {
    // Gathered in a list and checked once at the end, so a single run names every model with a
    // problem.
    std::vector<std::string> problems;
    for (const auto& entry : std::filesystem::directory_iterator(app::ContentFolder("") / "models")) {
        const auto loaded = desktop::LoadModel(entry.path());
        if (const auto* problem = std::get_if<std::string>(&loaded)) {
            // The message already names the file, so nothing is put in front. Without the
            // continue, the std::get below would throw.
            problems.push_back(*problem);
            continue;
        }
        const auto& model = std::get<desktop::ModelData>(loaded);
        if (model.primitives.empty()) problems.push_back(entry.path().filename().string() + ": nothing to draw");
        for (const desktop::SpritePixels& texture : model.textures) {
            if (texture.rgba.empty()) problems.push_back(entry.path().filename().string() + ": an empty texture");
        }
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

}  // namespace
