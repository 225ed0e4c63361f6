/*
 * Reads back the GLB bytes that the model writer produces and checks them without the writer's
 * help. GlbProblems goes from the fixed header to the two chunks, then through the JSON to the
 * geometry, pictures and nodes it describes, and returns a text for each fault it finds; an empty
 * list means it found none. The tests apply it to the built models, to a small painted one and to
 * damaged copies, and compare the built bytes with the files in the content folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tools/make-models/Models.h"

namespace {

// Copying the bytes instead of casting the pointer allows a read at any alignment. The caller
// makes sure that four bytes exist at the offset.
std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

std::size_t ComponentSize(int type) { return type == 5126 || type == 5125 ? 4 : type == 5123 ? 2 : 1; }

// An unknown type counts as 0 components, which makes the accessor's computed size 0 and its data
// empty.
std::size_t Components(const std::string& type) {
    return type == "SCALAR" ? 1 : type == "VEC2" ? 2 : type == "VEC3" ? 3 : type == "VEC4" ? 4 : 0;
}

// Reads a glTF binary the way a strict loader would and names everything it would refuse.
std::vector<std::string> GlbProblems(const std::string& bytes) {
    std::vector<std::string> problems;
    // 28 bytes are the 12-byte header and two 8-byte chunk headers, so the fixed reads below stay
    // inside the buffer. Mismatches that leave the offsets usable are collected; where reading on
    // makes no sense the function returns at once with that single text.
    if (bytes.size() < 28) return {"shorter than a header and a chunk"};
    if (U32(bytes, 0) != 0x46546C67u) problems.push_back("magic");
    if (U32(bytes, 4) != 2) problems.push_back("version");
    if (U32(bytes, 8) != bytes.size()) problems.push_back("total length");
    const std::size_t jsonLength = U32(bytes, 12);
    if (U32(bytes, 16) != 0x4E4F534Au || jsonLength % 4 != 0) problems.push_back("JSON chunk header");
    // The JSON text starts at byte 20, so with 400 bytes of it the BIN header sits at 420 and the
    // binary data at 428.
    const std::size_t binAt = 20 + jsonLength;
    if (binAt + 8 > bytes.size()) return {"BIN chunk missing"};
    const std::size_t binLength = U32(bytes, binAt);
    if (U32(bytes, binAt + 4) != 0x004E4942u || binLength % 4 != 0) problems.push_back("BIN chunk header");
    // The BIN chunk must end exactly where the file does, so trailing bytes are refused as well as
    // missing ones.
    if (binAt + 8 + binLength != bytes.size()) return {"BIN chunk length"};
    const std::string bin = bytes.substr(binAt + 8, binLength);
    // Passing false turns parse exceptions off; broken text comes back as a discarded value and
    // becomes an ordinary problem.
    const auto json = nlohmann::json::parse(bytes.substr(20, jsonLength), nullptr, false);
    if (json.is_discarded()) return {"JSON does not parse"};
    if (json["asset"]["version"] != "2.0") problems.push_back("asset version");
    if (json["buffers"].size() != 1 || json["buffers"][0]["byteLength"] != binLength)
        problems.push_back("buffer length");

    const auto& views = json["bufferViews"];
    for (const auto& view : views) {
        const std::size_t offset = view["byteOffset"];
        if (offset % 4 != 0 || offset + view["byteLength"].get<std::size_t>() > binLength)
            problems.push_back("view range");
    }
    const auto& accessors = json["accessors"];
    // The data an accessor names, checked to lie inside its view.
    const auto data = [&](std::size_t index) -> std::string {
        const auto& accessor = accessors.at(index);
        const auto& view = views.at(accessor["bufferView"].get<std::size_t>());
        // Elements are taken as tightly packed: 24 VEC3 entries of type 5126 need 24 * 3 * 4 = 288
        // bytes. An accessor that needs more than its view holds is reported and yields an empty
        // string, so the loops over its values do nothing.
        const std::size_t size = accessor["count"].get<std::size_t>() * ComponentSize(accessor["componentType"]) *
                                 Components(accessor["type"]);
        if (size > view["byteLength"].get<std::size_t>()) {
            problems.push_back("accessor " + std::to_string(index) + " overruns its view");
            return {};
        }
        return bin.substr(view["byteOffset"].get<std::size_t>(), size);
    };
    const auto floats = [&](std::size_t index) {
        const std::string raw = data(index);
        std::vector<float> values(raw.size() / 4);
        std::memcpy(values.data(), raw.data(), raw.size());
        return values;
    };
    for (const auto& mesh : json["meshes"]) {
        for (const auto& primitive : mesh["primitives"]) {
            const auto& attributes = primitive["attributes"];
            const std::size_t position = attributes["POSITION"];
            const std::size_t count = accessors.at(position)["count"];
            for (const char* name : {"NORMAL", "TEXCOORD_0", "COLOR_0"}) {
                if (!attributes.contains(name) || accessors.at(attributes[name].get<std::size_t>())["count"] != count) {
                    problems.push_back(std::string(name) + " missing or of another count");
                }
            }
            const std::vector<float> points = floats(position);
            const auto& low = accessors.at(position)["min"];
            const auto& high = accessors.at(position)["max"];
            // The floats run x, y, z, x and so on, so i % 3 picks the axis: value 7 is compared
            // with the y limits. The small slack absorbs rounding in the limits, and the break
            // keeps one bad primitive to one report.
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (points[i] < low[i % 3].get<float>() - 1e-5f || points[i] > high[i % 3].get<float>() + 1e-5f) {
                    problems.push_back("position outside min/max");
                    break;
                }
            }
            const std::vector<float> normals = floats(attributes["NORMAL"]);
            for (std::size_t i = 0; i + 2 < normals.size(); i += 3) {
                if (std::fabs(std::hypot(normals[i], normals[i + 1], normals[i + 2]) - 1.0f) > 1e-3f) {
                    problems.push_back("normal not unit length");
                    break;
                }
            }
            const std::size_t indexAccessor = primitive["indices"];
            const std::string raw = data(indexAccessor);
            const bool shorts = accessors.at(indexAccessor)["componentType"] == 5123;
            const std::size_t indexCount = accessors.at(indexAccessor)["count"];
            if (indexCount % 3 != 0) problems.push_back("index count not a multiple of three");
            // Empty data means there are no bytes to copy from, whatever count the accessor
            // claims.
            for (std::size_t i = 0; i < indexCount && !raw.empty(); ++i) {
                std::uint32_t index = 0;
                // A short index fills two of the four bytes, which is why index is set to 0 anew
                // in each round. With 24 vertices the highest index accepted is 23.
                std::memcpy(&index, raw.data() + i * (shorts ? 2 : 4), shorts ? 2 : 4);
                if (index >= count) {
                    problems.push_back("index past the vertices");
                    break;
                }
            }
            if (primitive["material"].get<std::size_t>() >= json["materials"].size()) problems.push_back("material");
        }
    }
    // The parsed JSON is const, so a missing key cannot be created on access. A model without
    // pictures gets an empty array here, and any texture index in its materials is then out of
    // range.
    const auto& textures = json.value("textures", nlohmann::json::array());
    for (const auto& material : json["materials"]) {
        const auto& pbr = material["pbrMetallicRoughness"];
        if (pbr.contains("baseColorTexture") && pbr["baseColorTexture"]["index"].get<std::size_t>() >= textures.size())
            problems.push_back("material texture");
    }
    for (const auto& texture : textures) {
        if (texture["source"].get<std::size_t>() >= json["images"].size() || !json.contains("samplers"))
            problems.push_back("texture source or sampler");
    }
    for (const auto& image : json.value("images", nlohmann::json::array())) {
        const auto& view = views.at(image["bufferView"].get<std::size_t>());
        // The view of a picture must carry no target, and its data must begin with the eight
        // signature bytes of a PNG.
        if (image["mimeType"] != "image/png" || view.contains("target") ||
            bin.compare(view["byteOffset"].get<std::size_t>(), 8, "\x89PNG\r\n\x1a\n") != 0)
            problems.push_back("image not an embedded PNG");
    }
    const auto& nodes = json["nodes"];
    // The walk covers the direct children of the chosen scene's root nodes; each needs a known
    // mesh, a rotation of four numbers and a scale of three.
    for (const auto& root : json["scenes"].at(json["scene"].get<std::size_t>())["nodes"]) {
        for (const auto& child : nodes.at(root.get<std::size_t>())["children"]) {
            const auto& node = nodes.at(child.get<std::size_t>());
            if (node["mesh"].get<std::size_t>() >= json["meshes"].size()) problems.push_back("node mesh");
            if (node["rotation"].size() != 4 || node["scale"].size() != 3) problems.push_back("node placement");
        }
    }
    return problems;
}

TEST(Glb, EveryModelIsValidGltfAndTheShippedFileHoldsTheSameBytes) {
    const std::filesystem::path folder = std::filesystem::path(MICROWAVE_CONTENT_DIR) / "models";
    std::set<std::string> built;
    for (const models::Model& model : models::AllModels()) {
        const std::string bytes = models::WriteGlb(model);
        EXPECT_THAT(GlbProblems(bytes), testing::IsEmpty()) << model.name;
        EXPECT_EQ(bytes, models::WriteGlb(model)) << model.name << " differs from one writing to the next";
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files; the
        // message names the model instead.
        EXPECT_TRUE(bytes == testing_support::ReadFile(folder / (model.name + ".glb")))
            << model.name << ".glb is out of date: run make-models";
        built.insert(model.name + ".glb");
    }
    // Comparing whole sets of names catches both a file that no model produces and a model that
    // has no file. Any other entry in the folder fails the test too.
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) shipped.insert(entry.path().filename());
    EXPECT_EQ(shipped, built) << "a shipped model the tool no longer makes";
}

TEST(Glb, APaintedPartCarriesItsPictureAsAnEmbeddedTexture) {
    paint::Picture picture(8, 4);
    picture.Fill(paint::Circle(4, 2, 2), {1.0f, 0.0f, 0.0f, 1.0f});
    models::Material painted{"label", {1, 1, 1, 1}, 0.0f, 0.5f, {}, false, picture};
    // The two parts share one shape and differ in their material, so a texture on the second alone
    // must come from its picture.
    const models::Model model{"Painted",
                              {{"Plain", models::RoundedBox({1, 1, 1}, 0.1f, 2), {}, {}},
                               {"Label", models::RoundedBox({1, 1, 1}, 0.1f, 2), painted, {}}}};
    const std::string bytes = models::WriteGlb(model);
    EXPECT_THAT(GlbProblems(bytes), testing::IsEmpty());
    // The JSON chunk's length is stored at byte 12 and its text starts at byte 20, the same places
    // GlbProblems reads.
    const auto json = nlohmann::json::parse(bytes.substr(20, U32(bytes, 12)));
    EXPECT_FALSE(json["materials"][0]["pbrMetallicRoughness"].contains("baseColorTexture"));
    EXPECT_EQ(json["materials"][1]["pbrMetallicRoughness"]["baseColorTexture"]["index"], 0);
    EXPECT_EQ(json["images"].size(), 1u);
    EXPECT_EQ(bytes, models::WriteGlb(model));
}

TEST(Glb, TheCheckerRefusesDamagedFiles) {
    const std::string good = models::WriteGlb(models::AllModels().at(0));
    // The undamaged bytes must pass first, otherwise the refusals below would prove nothing about
    // the damage.
    ASSERT_THAT(GlbProblems(good), testing::IsEmpty());
    std::string badMagic = good;
    badMagic[0] = 'X';
    // Cutting four bytes keeps the size a multiple of four, so the stored lengths are what give
    // the cut away.
    std::string shortened = good.substr(0, good.size() - 4);
    std::string badVersion = good;
    badVersion[4] = 1;
    for (const std::string& bad : {badMagic, shortened, badVersion})
        EXPECT_THAT(GlbProblems(bad), testing::Not(testing::IsEmpty()));
}

TEST(Glb, NumbersAreWrittenTheSameWhateverTheValue) {
    // The cases pin down six decimals without trailing zeros and no minus sign on zero: 1e-7
    // rounds away to "0", while -0.000001 is just large enough to stay. The float 0.1f is slightly
    // off 0.1 once widened to double, and still has to come out as "0.1".
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1f, "0.1"},
        {1e-7, "0"},
        {-0.000001, "-0.000001"},
        {123.4567891, "123.456789"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(models::FormatNumber(value), text) << value;
}

}  // namespace
