// Tiles the render tests' pictures, each scaled down and labelled with its render's name, into one
// PNG, so that a person can look over every scene at once.
// Usage: contact-sheet CONTENT_DIR SHEET.png NAME=PICTURE...
//   (the content folder, whose font is used for the labels; the sheet to write; the pictures in order)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/desktop/Font.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/ScreenCaptures.h"
#include "app/desktop/SpriteFile.h"
#include "app/desktop/TextLayout.h"

namespace {

constexpr int kColumns = 8;
constexpr int kTileWidth = 180;  // a third of a render's width
constexpr int kGap = 10;
constexpr int kLabelHeight = 22;
constexpr float kLabelTextHeight = 17.0f;
constexpr std::uint8_t kSheetShade = 48;

struct Picture {
    std::string name;
    desktop::Image image;
};

// Where pixel (x, y) starts in rows of four bytes a pixel, width pixels wide.
std::size_t PixelOffset(int width, int x, int y) { return static_cast<std::size_t>(y * width + x) * 4; }

std::variant<Picture, std::string> ReadPicture(std::string_view argument) {
    const std::size_t split = argument.find('=');
    if (split == std::string_view::npos || split == 0) {
        return "\"" + std::string(argument) + "\" is not NAME=PICTURE";
    }
    Picture picture{std::string(argument.substr(0, split)), {}};
    auto loaded = desktop::LoadSprite(std::filesystem::path(argument.substr(split + 1)));
    if (auto* problem = std::get_if<std::string>(&loaded)) {
        return *problem + " (render \"" + picture.name + "\")";
    }
    auto& pixels = std::get<desktop::SpritePixels>(loaded);
    picture.image.width = pixels.width;
    picture.image.height = pixels.height;
    picture.image.rgba = std::move(pixels.rgba);
    return picture;
}

std::uint8_t* PixelAt(desktop::Image& image, int x, int y) {
    return image.rgba.data() + PixelOffset(image.width, x, y);
}

// Each pixel of the tile is the mean of the picture's pixels under it, so thin lines and text fade
// rather than vanish or flicker as they would when every third pixel is taken.
void PasteScaled(const desktop::Image& picture, desktop::Image& sheet, int left, int top, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const int fromY = y * picture.height / height;
        const int toY = std::max(fromY + 1, (y + 1) * picture.height / height);
        for (int x = 0; x < width; ++x) {
            const int fromX = x * picture.width / width;
            const int toX = std::max(fromX + 1, (x + 1) * picture.width / width);
            int sum[3] = {0, 0, 0};
            for (int sy = fromY; sy < toY; ++sy) {
                for (int sx = fromX; sx < toX; ++sx) {
                    const std::uint8_t* p = picture.rgba.data() + PixelOffset(picture.width, sx, sy);
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            }
            const int count = (toY - fromY) * (toX - fromX);
            std::uint8_t* out = PixelAt(sheet, left + x, top + y);
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / count);
        }
    }
}

// The mean coverage of the font atlas over a rectangle of it, in atlas pixels.
float AtlasCoverage(const desktop::FontAtlas& font, float x0, float y0, float x1, float y1) {
    const int size = desktop::FontAtlas::kAtlasSize;
    const int fromX = std::clamp(static_cast<int>(std::floor(x0)), 0, size - 1);
    const int fromY = std::clamp(static_cast<int>(std::floor(y0)), 0, size - 1);
    const int toX = std::clamp(static_cast<int>(std::ceil(x1)), fromX + 1, size);
    const int toY = std::clamp(static_cast<int>(std::ceil(y1)), fromY + 1, size);
    int sum = 0;
    for (int y = fromY; y < toY; ++y) {
        for (int x = fromX; x < toX; ++x) sum += font.Pixels()[static_cast<std::size_t>(y * size + x)];
    }
    return static_cast<float>(sum) / (255.0f * static_cast<float>((toX - fromX) * (toY - fromY)));
}

// Writes text in white from (left, baseline), cut off where it would pass right. The atlas holds each
// glyph at its baked size, one atlas pixel to a baked pixel, so a sheet pixel's square maps straight
// onto the atlas.
void WriteLabel(const desktop::FontAtlas& font, std::string_view text, desktop::Image& sheet, int left, int baseline,
                int right) {
    const float scale = kLabelTextHeight / desktop::FontAtlas::kBakedHeight;
    const auto atlasSize = static_cast<float>(desktop::FontAtlas::kAtlasSize);
    float pen = static_cast<float>(left);
    for (const char32_t code : desktop::DecodeUtf8(text)) {
        const desktop::Glyph& glyph = font.Find(code, false);
        if (pen + glyph.advance * scale > static_cast<float>(right)) break;
        const auto atlasX = [&](int x) {
            return glyph.u0 * atlasSize + (static_cast<float>(x) - pen) / scale - glyph.x0;
        };
        const auto atlasY = [&](int y) {
            return glyph.v0 * atlasSize + static_cast<float>(y - baseline) / scale - glyph.y0;
        };
        const int fromX = std::max(static_cast<int>(std::floor(pen + glyph.x0 * scale)), 0);
        const int toX = std::min(static_cast<int>(std::ceil(pen + glyph.x1 * scale)), sheet.width);
        const int fromY = std::max(baseline + static_cast<int>(std::floor(glyph.y0 * scale)), 0);
        const int toY = std::min(baseline + static_cast<int>(std::ceil(glyph.y1 * scale)), sheet.height);
        for (int y = fromY; y < toY; ++y) {
            for (int x = fromX; x < toX; ++x) {
                const float coverage = AtlasCoverage(font, atlasX(x), atlasY(y), atlasX(x + 1), atlasY(y + 1));
                std::uint8_t* out = PixelAt(sheet, x, y);
                for (int c = 0; c < 3; ++c) {
                    out[c] = static_cast<std::uint8_t>(static_cast<float>(out[c]) + (255.0f - out[c]) * coverage);
                }
            }
        }
        pen += glyph.advance * scale;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: contact-sheet CONTENT_DIR SHEET.png NAME=PICTURE...\n");
        return 2;
    }
    auto font = desktop::FontAtlas::Load(desktop::FontFolders(argv[1]));
    if (const auto* problem = std::get_if<std::string>(&font)) {
        std::fprintf(stderr, "contact-sheet: %s\n", problem->c_str());
        return 1;
    }
    std::vector<Picture> pictures;
    for (int i = 3; i < argc; ++i) {
        auto read = ReadPicture(argv[i]);
        if (const auto* problem = std::get_if<std::string>(&read)) {
            std::fprintf(stderr, "contact-sheet: %s\n", problem->c_str());
            return 1;
        }
        pictures.push_back(std::move(std::get<Picture>(read)));
    }

    // Every tile is as tall as the tallest picture needs at the tile's width; others sit at its top.
    int tileHeight = 0;
    for (const Picture& picture : pictures) {
        tileHeight = std::max(tileHeight, kTileWidth * picture.image.height / std::max(picture.image.width, 1));
    }
    const int columns = std::min(kColumns, static_cast<int>(pictures.size()));
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    desktop::Image sheet;
    sheet.width = kGap + columns * (kTileWidth + kGap);
    sheet.height = kGap + rows * (kLabelHeight + tileHeight + kGap);
    sheet.rgba.assign(PixelOffset(sheet.width, 0, sheet.height), kSheetShade);
    for (std::size_t i = 3; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = 255;

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        const int left = kGap + static_cast<int>(i) % columns * (kTileWidth + kGap);
        const int top = kGap + static_cast<int>(i) / columns * (kLabelHeight + tileHeight + kGap);
        const int height = kTileWidth * picture.image.height / std::max(picture.image.width, 1);
        WriteLabel(std::get<desktop::FontAtlas>(font), picture.name, sheet, left, top + kLabelHeight - 6,
                   left + kTileWidth);
        PasteScaled(picture.image, sheet, left, top + kLabelHeight, kTileWidth, height);
    }
    if (auto problem = desktop::WritePng(argv[2], sheet)) {
        std::fprintf(stderr, "contact-sheet: %s\n", problem->c_str());
        return 1;
    }
    std::printf("Contact sheet of %zu renders: %s\n", pictures.size(), argv[2]);
    return 0;
}
