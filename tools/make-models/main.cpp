// Builds the item models from code and writes them as glTF binary files.
// Usage: make-models [FOLDER]   (default: the source tree's content/models)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Models.h"

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : MICROWAVE_MODELS_DIR;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const models::Model& model : models::AllModels()) {
        const std::string bytes = models::WriteGlb(model);
        const std::filesystem::path path = folder / (model.name + ".glb");
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            std::fprintf(stderr, "make-models: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%-14s %7zu bytes  %s\n", model.name.c_str(), bytes.size(), path.string().c_str());
    }
    return 0;
}
