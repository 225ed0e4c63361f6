// Writes the sample model (a textured square in a two-node tree) as a .glb, for render checks.
// Usage: write-sample-model FILE

#include <cstdio>
#include <fstream>

#include "tests/support/SampleModel.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-sample-model FILE\n");
        return 2;
    }
    const std::vector<std::uint8_t> bytes = testing_support::SampleModel().Glb();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
