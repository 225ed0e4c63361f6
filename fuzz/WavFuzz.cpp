// Decodes the input as a sound file, PCM or IMA ADPCM: any bytes give a sound or a reason, and a sound
// never has more samples than the input has bytes for (two a byte at 4 bits a sample).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <variant>

#include "app/runtime/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = app::DecodeWav(std::span<const std::uint8_t>(data, size));
    if (const auto* sound = std::get_if<app::Sound>(&decoded); sound != nullptr && sound->samples.size() > 2 * size) {
        std::fprintf(stderr, "%zu samples from %zu bytes\n", sound->samples.size(), size);
        std::abort();
    }
    return 0;
}
