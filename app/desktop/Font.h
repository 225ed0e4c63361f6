#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

/// Where a character sits in the atlas and how it is placed, in pixels of the baked size with y
/// growing downwards from the baseline.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

/// The regular and bold faces of the game's font, rasterised once into one coverage atlas.
class FontAtlas {
public:
    static constexpr int kAtlasSize = 2048;
    static constexpr float kBakedHeight = 64.0f;

    /// Reads DejaVuSans.ttf and DejaVuSans-Bold.ttf from the first folder that has them; a message
    /// naming every folder tried if none does.
    static std::variant<FontAtlas, std::string> Load(const std::vector<std::filesystem::path>& folders);

    /// The glyph of a character in a face; a character the atlas lacks is drawn as '?'.
    const Glyph& Find(char32_t code, bool bold) const;
    /// From the top of a line to its baseline, in baked pixels; a line is kBakedHeight tall.
    float Ascent() const { return ascent_; }
    /// One byte of coverage per pixel, kAtlasSize square.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_;
    std::map<char32_t, Glyph> regular_;
    std::map<char32_t, Glyph> bold_;
    float ascent_ = 0.0f;
};

/// Where the game's font is looked for: the content folder's own fonts, then Debian's fonts-dejavu-core.
std::vector<std::filesystem::path> FontFolders(const std::filesystem::path& content);

}  // namespace desktop
