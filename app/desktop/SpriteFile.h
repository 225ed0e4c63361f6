#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

/// A sprite's pixels, rows from the top, four bytes (RGBA, straight alpha) a pixel.
struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Larger sprites are refused rather than decoded: no shipped one comes near.
inline constexpr int kMaxSpriteSide = 4096;
inline constexpr std::uintmax_t kMaxSpriteFileBytes = 64u << 20;

/// Decodes a PNG held in memory; the reason when it is not one, is damaged or is too large.
std::variant<SpritePixels, std::string> DecodeSprite(std::span<const std::uint8_t> bytes);
/// Reads and decodes a PNG file; the reason names the file.
std::variant<SpritePixels, std::string> LoadSprite(const std::filesystem::path& file);

}  // namespace desktop
