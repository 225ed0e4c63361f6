#include "AppIcons.h"

namespace app_icons {

namespace {

using paint::Picture;
using paint::Rgba;
using paint::Shape;

// Drawn on a 512 pixel grid and scaled to the size asked for.
constexpr float kGrid = 512.0f;
constexpr Rgba kWarm{0.95f, 0.64f, 0.23f, 1.0f};
constexpr Rgba kWarmLight{0.99f, 0.76f, 0.36f, 1.0f};
// The game's own dark purple, the colour behind its scenes.
constexpr Rgba kInk{0.16f, 0.13f, 0.2f, 1.0f};
constexpr Rgba kCase{0.97f, 0.95f, 0.91f, 1.0f};
constexpr Rgba kGlass{0.27f, 0.23f, 0.36f, 1.0f};
constexpr Rgba kGlow{1.0f, 0.86f, 0.45f, 1.0f};
constexpr Rgba kDisplay{0.45f, 0.9f, 0.55f, 1.0f};
constexpr Rgba kCheek{1.0f, 0.5f, 0.5f, 0.8f};

// Grid positions, taken from the grid's centre, to the picture's pixels, the drawing shrunk by zoom.
struct Grid {
    float centre;
    float scale;

    float X(float x) const { return centre + x * scale; }
    float Y(float y) const { return centre + y * scale; }
    float L(float length) const { return length * scale; }
};

// Everything below the row y.
Shape Lower(const Grid& grid, float y) {
    const float top = grid.Y(y);
    const float far = grid.L(kGrid);
    return paint::Polygon({{-far, top}, {far, top}, {far, top + far}, {-far, top + far}});
}

void DrawOven(Picture& picture, const Grid& g) {
    const float line = g.L(12.0f);
    // Feet, then the case over them.
    for (const float x : {-120.0f, 120.0f}) {
        picture.FillOutlined(paint::RoundedBox(g.X(x), g.Y(128.0f), g.L(26.0f), g.L(18.0f), g.L(8.0f)), kInk, line,
                             kInk);
    }
    picture.FillOutlined(paint::RoundedBox(g.X(0.0f), g.Y(10.0f), g.L(176.0f), g.L(124.0f), g.L(40.0f)), kCase, line,
                         kInk);
    // The door's window, lit from inside, with the oven's face on it.
    const Shape window = paint::RoundedBox(g.X(-44.0f), g.Y(10.0f), g.L(102.0f), g.L(82.0f), g.L(24.0f));
    picture.FillOutlined(window, kGlass, line, kInk);
    picture.Fill(paint::Intersect(window, paint::Circle(g.X(-44.0f), g.Y(90.0f), g.L(96.0f))), kGlow);
    for (const float x : {-84.0f, -4.0f}) {
        picture.Fill(paint::Circle(g.X(x), g.Y(-12.0f), g.L(17.0f)), kCase);
        picture.Fill(paint::Circle(g.X(x + 4.0f), g.Y(-8.0f), g.L(8.0f)), kInk);
    }
    const Shape smile =
        paint::Intersect(paint::Edge(paint::Circle(g.X(-44.0f), g.Y(14.0f), g.L(34.0f)), g.L(10.0f)), Lower(g, 24.0f));
    picture.Fill(smile, kInk);
    for (const float x : {-110.0f, 22.0f}) picture.Fill(paint::Circle(g.X(x), g.Y(30.0f), g.L(13.0f)), kCheek);
    // The control panel: a display and two dials.
    picture.FillOutlined(paint::RoundedBox(g.X(118.0f), g.Y(-70.0f), g.L(34.0f), g.L(16.0f), g.L(6.0f)), kDisplay,
                         g.L(8.0f), kInk);
    for (const float y : {-10.0f, 56.0f}) {
        picture.FillOutlined(paint::Circle(g.X(118.0f), g.Y(y), g.L(22.0f)), kWarmLight, g.L(8.0f), kInk);
        picture.Fill(paint::Segment(g.X(118.0f), g.Y(y), g.X(118.0f), g.Y(y - 14.0f), g.L(4.0f)), kInk);
    }
}

Picture Icon(int size, bool maskable) {
    Picture picture(size, size);
    const float side = static_cast<float>(size);
    const float scale = side / kGrid;
    const float half = maskable ? side : 248.0f * scale;
    const Shape square = paint::RoundedBox(side / 2.0f, side / 2.0f, half, half, maskable ? 0.0f : 110.0f * scale);
    picture.Fill(square, kWarm);
    // A soft light from above.
    picture.Fill(paint::Intersect(square, paint::Circle(side / 2.0f, side * 0.05f, side * 0.55f)),
                 {1.0f, 1.0f, 1.0f, 0.12f});
    // The oven's feet reach 206 grid pixels from the centre: at 0.9 they stay inside the circle of 40 %
    // of the side that every launcher's mask keeps.
    DrawOven(picture, Grid{side / 2.0f, maskable ? scale * 0.9f : scale});
    return picture;
}

}  // namespace

Picture AppIcon(int size) { return Icon(size, false); }

Picture MaskableIcon(int size) { return Icon(size, true); }

}  // namespace app_icons
