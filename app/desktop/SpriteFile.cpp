#include "app/desktop/SpriteFile.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

namespace desktop {

std::variant<SpritePixels, std::string> DecodeSprite(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::string("too large to be a sprite");
    }
    const auto length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header first, so a damaged one cannot make the decoder allocate a huge picture.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        return std::string("not a picture stb_image reads (") + stbi_failure_reason() + ")";
    }
    if (width < 1 || height < 1 || width > kMaxSpriteSide || height > kMaxSpriteSide) {
        return "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels; sprites are at most " +
               std::to_string(kMaxSpriteSide) + " on a side";
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), stbi_image_free);
    if (pixels == nullptr) {
        return std::string("damaged picture (") + stbi_failure_reason() + ")";
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return SpritePixels{width, height, std::vector<std::uint8_t>(pixels.get(), pixels.get() + size)};
}

std::variant<SpritePixels, std::string> LoadSprite(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "cannot open " + file.string();
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return "cannot read " + file.string();
    }
    auto decoded = DecodeSprite(bytes);
    if (auto* problem = std::get_if<std::string>(&decoded)) {
        return file.string() + ": " + *problem;
    }
    return decoded;
}

}  // namespace desktop
