// Writes the model fuzzer's seeds: a textured square in a two-node tree, and the same square placed
// by a matrix with neither indices nor normals, so both ways of giving triangles are reached.
// Usage: fuzz_model_seeds FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/SampleModel.h"

namespace {

bool Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_model_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    testing_support::GltfParts plain = testing_support::SampleModel();
    auto& primitive = plain.json["meshes"][0]["primitives"][0];
    primitive.erase("indices");
    primitive["attributes"].erase("NORMAL");
    plain.json["nodes"][1].erase("scale");
    plain.json["nodes"][1]["matrix"] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 3, 0, 0, 1};
    return Write(folder / "square.glb", testing_support::SampleModel().Glb()) &&
                   Write(folder / "plain.glb", plain.Glb())
               ? 0
               : 1;
}
