#include "app/desktop/SpriteGeometry.h"

#include <algorithm>
#include <array>

namespace desktop {

namespace {

// Edges of three bands across one axis: screen positions and texture coordinates.
struct Bands {
    std::array<float, 4> screen;
    std::array<float, 4> texture;
};

// low and high are the screen ends; the texture runs from textureLow to textureHigh along them.
Bands SliceAxis(float low, float high, float cornerScreen, float cornerTexture, float textureLow, float textureHigh) {
    const float length = high - low;
    // Corners wider than the rectangle shrink together so they meet in the middle.
    const float fit = cornerScreen * 2.0f > length && cornerScreen > 0.0f ? length / (cornerScreen * 2.0f) : 1.0f;
    const float corner = cornerScreen * fit;
    const float step = textureHigh > textureLow ? cornerTexture : -cornerTexture;
    return {{low, low + corner, high - corner, high}, {textureLow, textureLow + step, textureHigh - step, textureHigh}};
}

}  // namespace

std::vector<SpritePiece> LayOutSprite(const ui::Rect& rect, const SpriteLayout& layout) {
    switch (layout.type) {
        case ui::ImageType::Simple: {
            if (!layout.preserveAspect || rect.Width() <= 0.0f || rect.Height() <= 0.0f) {
                return {{rect, 0.0f, 0.0f, 1.0f, 1.0f}};
            }
            const float aspect = static_cast<float>(layout.spriteWidth) / static_cast<float>(layout.spriteHeight);
            const float width = std::min(rect.Width(), rect.Height() * aspect);
            const float height = width / aspect;
            const float x = (rect.xMin + rect.xMax - width) * 0.5f;
            const float y = (rect.yMin + rect.yMax - height) * 0.5f;
            return {{{x, y, x + width, y + height}, 0.0f, 0.0f, 1.0f, 1.0f}};
        }
        case ui::ImageType::Filled: {
            const float fill = std::clamp(layout.fillAmount, 0.0f, 1.0f);
            if (fill <= 0.0f) {
                return {};
            }
            const ui::Rect shown{rect.xMin, rect.yMin, rect.xMin + rect.Width() * fill, rect.yMax};
            return {{shown, 0.0f, 0.0f, fill, 1.0f}};
        }
        case ui::ImageType::Sliced:
            break;
    }
    const float borderU = std::min(layout.border / static_cast<float>(layout.spriteWidth), 0.5f);
    const float borderV = std::min(layout.border / static_cast<float>(layout.spriteHeight), 0.5f);
    const Bands across = SliceAxis(rect.xMin, rect.xMax, layout.border * layout.scaleX, borderU, 0.0f, 1.0f);
    // The screen's y grows upwards, the sprite's rows downwards: the bottom band shows the last rows.
    const Bands up = SliceAxis(rect.yMin, rect.yMax, layout.border * layout.scaleY, borderV, 1.0f, 0.0f);
    std::vector<SpritePiece> pieces;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const ui::Rect screen{across.screen[column], up.screen[row], across.screen[column + 1], up.screen[row + 1]};
            if (screen.Width() <= 0.0f || screen.Height() <= 0.0f) {
                continue;
            }
            pieces.push_back(
                {screen, across.texture[column], up.texture[row + 1], across.texture[column + 1], up.texture[row]});
        }
    }
    return pieces;
}

}  // namespace desktop
