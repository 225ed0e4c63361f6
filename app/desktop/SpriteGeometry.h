#pragma once

#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"

namespace desktop {

/// One textured piece of an image: a screen rectangle (y up) and the part of the sprite it shows,
/// u to the right and v down from the sprite's top row, both 0 to 1.
struct SpritePiece {
    ui::Rect screen;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

struct SpriteLayout {
    ui::ImageType type = ui::ImageType::Simple;
    int spriteWidth = 1;  ///< pixels
    int spriteHeight = 1;
    float border = 0.0f;  ///< sliced: sprite pixels kept at each edge, as many canvas units
    float fillAmount = 1.0f;
    bool preserveAspect = false;  ///< simple: fitted and centred
    float scaleX = 1.0f;          ///< screen pixels per canvas unit
    float scaleY = 1.0f;
};

/// The pieces that draw a sprite into rect. Simple: the whole sprite over the rectangle, or with
/// preserveAspect over the largest centred part of it that keeps the sprite's shape. Sliced: the
/// nine parts, corners at their size (shrunk alike when the rectangle is smaller than two of them),
/// edges and middle stretched, empty parts left out. Filled: the left fillAmount of the sprite over
/// as much of the rectangle.
std::vector<SpritePiece> LayOutSprite(const ui::Rect& rect, const SpriteLayout& layout);

}  // namespace desktop
