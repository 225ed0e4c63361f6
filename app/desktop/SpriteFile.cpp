/*
 * Turns PNG bytes or a PNG file into RGBA pixels, or into a message saying why not. LoadSprite
 * reads the file under a size limit and passes its bytes to DecodeSprite, which checks length,
 * signature, header and dimensions in that order before it pays for the full decode.
 */
#include "app/desktop/SpriteFile.h"

#include <stb_image.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>

#include "app/desktop/AssetFile.h"

namespace desktop {

std::variant<SpritePixels, std::string> DecodeSprite(std::span<const std::uint8_t> bytes) {
    // stb_image takes the length as an int, so anything longer must stop before the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::string("too large to be a sprite");
    }
    // Only PNG reaches the decoder: the other formats stb_image reads are never sprites, and its
    // readers of them have crashed on damaged headers.
    constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length test comes first because the comparison reads eight bytes.
    if (bytes.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
        return std::string("not a PNG file");
    }
    const auto length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header first, so a damaged one cannot make the decoder allocate a huge picture.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        return std::string("damaged PNG header (") + stbi_failure_reason() + ")";
    }
    if (width < 1 || height < 1 || width > kMaxSpriteSide || height > kMaxSpriteSide) {
        return "a picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels; sprites are at most " + std::to_string(kMaxSpriteSide) + " on a side";
    }
    // The final 4 asks for RGBA whatever the file holds, while channels receives the file's own
    // count. The pointer frees stb's buffer on every way out.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), stbi_image_free);
    if (pixels == nullptr) {
        return std::string("damaged picture (") + stbi_failure_reason() + ")";
    }
    // Widened before multiplying; at the largest size this is 4096 * 4096 * 4 = 67,108,864 bytes.
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return SpritePixels{width, height, std::vector<std::uint8_t>(pixels.get(), pixels.get() + size)};
}

std::variant<SpritePixels, std::string> LoadSprite(const std::filesystem::path& file) {
    auto read = ReadAssetFile(file, kMaxSpriteFileBytes, "sprite");
    if (auto* problem = std::get_if<std::string>(&read)) {
        return *problem;
    }
    const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    auto decoded = DecodeSprite(bytes);
    if (auto* problem = std::get_if<std::string>(&decoded)) {
        // DecodeSprite sees only bytes, so the file's name is added here.
        return file.string() + ": " + *problem;
    }
    return decoded;
}

}  // namespace desktop
