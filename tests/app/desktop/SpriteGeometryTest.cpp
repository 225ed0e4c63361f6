/*
 * Checks how LayOutSprite cuts a sprite into pieces, each pairing a rectangle on screen with the
 * part of the sprite shown there. Screen y grows upwards while v grows downwards from the sprite's
 * top row, so the two run against each other in the expected values. The Piece matcher compares
 * both halves at once, and PrintTo makes a mismatch readable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/desktop/SpriteGeometry.h"

namespace desktop {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SpritePiece.
void PrintTo(const SpritePiece& piece, std::ostream* out) {
    *out << "screen (" << piece.screen.xMin << ", " << piece.screen.yMin << ")-(" << piece.screen.xMax << ", "
         << piece.screen.yMax << ") uv (" << piece.u0 << ", " << piece.v0 << ")-(" << piece.u1 << ", " << piece.v1
         << ")";
}

}  // namespace desktop

namespace {

using desktop::LayOutSprite;
using desktop::SpriteLayout;
using desktop::SpritePiece;
using testing::ElementsAre;
using testing::FloatEq;
using testing::IsEmpty;

// The uv argument is read as u0, v0, u1, v1 and must hold at least four values.
MATCHER_P2(Piece, screen, uv, "") {
    const SpritePiece& piece = arg;
    const float got[] = {piece.screen.xMin, piece.screen.yMin, piece.screen.xMax, piece.screen.yMax,
                         piece.u0,          piece.v0,          piece.u1,          piece.v1};
    const float want[] = {screen.xMin, screen.yMin, screen.xMax, screen.yMax, uv[0], uv[1], uv[2], uv[3]};
    for (int i = 0; i < 8; ++i) {
        // From 128 up, neighbouring floats lie more than 1e-5 apart, so large screen coordinates
        // have to match exactly; the slack helps only small ones and the uv values.
        if (std::abs(got[i] - want[i]) > 1e-5f) return false;
    }
    return true;
}

using Uv = std::vector<float>;

// The border is in sprite pixels and the scale turns it into screen pixels: 8 at scale 2 makes
// corners of 16.
SpriteLayout Sliced(float border, float scale) {
    return {ui::ImageType::Sliced, 64, 32, border, 1.0f, false, scale, scale};
}

TEST(SpriteGeometry, SlicedKeepsCornersAtTheirSizeAndStretchesTheRest) {
    // A 64 by 32 sprite with 8 pixels kept at each edge, drawn at 2 screen pixels a canvas unit.
    const ui::Rect rect{100.0f, 50.0f, 300.0f, 130.0f};
    // The border as a share of the sprite: 8 of 64 is 0.125 across and 8 of 32 is 0.25 down.
    const float u = 8.0f / 64.0f;
    const float v = 8.0f / 32.0f;
    // Rows from the bottom of the screen, which shows the sprite's last rows.
    EXPECT_THAT(LayOutSprite(rect, Sliced(8.0f, 2.0f)),
                ElementsAre(Piece(ui::Rect{100, 50, 116, 66}, Uv{0, 1 - v, u, 1}),
                            Piece(ui::Rect{116, 50, 284, 66}, Uv{u, 1 - v, 1 - u, 1}),
                            Piece(ui::Rect{284, 50, 300, 66}, Uv{1 - u, 1 - v, 1, 1}),
                            Piece(ui::Rect{100, 66, 116, 114}, Uv{0, v, u, 1 - v}),
                            Piece(ui::Rect{116, 66, 284, 114}, Uv{u, v, 1 - u, 1 - v}),
                            Piece(ui::Rect{284, 66, 300, 114}, Uv{1 - u, v, 1, 1 - v}),
                            Piece(ui::Rect{100, 114, 116, 130}, Uv{0, 0, u, v}),
                            Piece(ui::Rect{116, 114, 284, 130}, Uv{u, 0, 1 - u, v}),
                            Piece(ui::Rect{284, 114, 300, 130}, Uv{1 - u, 0, 1, v})));
}

TEST(SpriteGeometry, SlicedCornersShrinkTogetherInARectangleSmallerThanTwoOfThem) {
    // 20 pixels tall, corners of 16: each shrinks to 10 up the screen and the middle row goes.
    const std::vector<SpritePiece> pieces = LayOutSprite({0.0f, 0.0f, 100.0f, 20.0f}, Sliced(8.0f, 2.0f));
    // Three columns by two rows. The width of 100 has room for two corners of 16, so only the
    // height shrinks them.
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_THAT(pieces[0], Piece(ui::Rect{0, 0, 16, 10}, Uv{0, 0.75f, 0.125f, 1}));
    // Index 3 starts the upper row, as pieces run left to right and then up. The corner still
    // shows its full quarter of the sprite, squeezed into 10 pixels and not cropped.
    EXPECT_THAT(pieces[3], Piece(ui::Rect{0, 10, 16, 20}, Uv{0, 0, 0.125f, 0.25f}));
    float covered = 0.0f;
    // Four corners of 16 by 10 and two middles of 68 by 10 give 640 + 1360 = 2000.
    for (const SpritePiece& piece : pieces) covered += piece.screen.Width() * piece.screen.Height();
    EXPECT_THAT(covered, FloatEq(100.0f * 20.0f)) << "the pieces tile the rectangle";

    EXPECT_THAT(LayOutSprite({0.0f, 0.0f, 100.0f, 20.0f}, Sliced(0.0f, 2.0f)),
                ElementsAre(Piece(ui::Rect{0, 0, 100, 20}, Uv{0, 0, 1, 1})))
        << "no border: one stretched piece";
}

TEST(SpriteGeometry, SimpleAndFilledShowTheSpriteOverTheirPartOfTheRectangle) {
    const ui::Rect rect{0.0f, 0.0f, 200.0f, 100.0f};
    // Keeping the shape, a square in 200 by 100 becomes 100 by 100, leaving 50 on each side; a 4
    // to 1 sprite becomes 200 by 50, leaving 25 above and below. A fill of 0.25 cuts both the
    // screen width, to 50, and u, to 0.25, so the sprite is cropped and not squashed.
    const struct {
        const char* what;
        SpriteLayout layout;
        ui::Rect screen;
        Uv uv;
    } cases[] = {
        {"simple stretches", {ui::ImageType::Simple, 64, 32}, rect, {0, 0, 1, 1}},
        {"a square sprite keeping its shape is centred across",
         {ui::ImageType::Simple, 32, 32, 0, 1, true},
         {50, 0, 150, 100},
         {0, 0, 1, 1}},
        {"a wide sprite keeping its shape is centred up",
         {ui::ImageType::Simple, 64, 16, 0, 1, true},
         {0, 25, 200, 75},
         {0, 0, 1, 1}},
        {"filled shows its left part", {ui::ImageType::Filled, 64, 32, 0, 0.25f}, {0, 0, 50, 100}, {0, 0, 0.25f, 1}},
        {"filled beyond full is full", {ui::ImageType::Filled, 64, 32, 0, 3.0f}, rect, {0, 0, 1, 1}},
    };
    for (const auto& shown : cases) {
        SCOPED_TRACE(shown.what);
        EXPECT_THAT(LayOutSprite(rect, shown.layout), ElementsAre(Piece(shown.screen, shown.uv)));
    }
    // Zero fill gives no piece at all, not one of zero width.
    EXPECT_THAT(LayOutSprite(rect, {ui::ImageType::Filled, 64, 32, 0, 0.0f}), IsEmpty()) << "an empty bar";
}

}  // namespace
