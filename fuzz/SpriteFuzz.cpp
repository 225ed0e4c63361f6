// Decodes the input as a sprite: any bytes give a picture or a reason, and a picture is within the
// size sprites are held to, with four bytes for each of its pixels.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <variant>

#include "app/desktop/SpriteFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = desktop::DecodeSprite(std::span<const std::uint8_t>(data, size));
    if (const auto* sprite = std::get_if<desktop::SpritePixels>(&decoded)) {
        const bool fits = sprite->width >= 1 && sprite->height >= 1 && sprite->width <= desktop::kMaxSpriteSide &&
                          sprite->height <= desktop::kMaxSpriteSide;
        if (!fits || sprite->rgba.size() !=
                         static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height) * 4) {
            std::fprintf(stderr, "%dx%d sprite with %zu bytes\n", sprite->width, sprite->height, sprite->rgba.size());
            std::abort();
        }
    }
    return 0;
}
