/*
 * Builds each interface sprite on a fresh canvas by combining shapes and filling them in order,
 * later fills covering earlier ones. A shape is a function of a pixel position that is negative
 * inside and positive outside, with y growing downwards. Glyph helpers return bare shapes, and
 * RoundButton puts such a shape on the common disc. The two guide hands share one painter, and
 * both padlocks share another that differs only in where the shackle stands. The functions share
 * no state beyond the constants, so they can be called in any order.
 */
#include "Sprites.h"

#include <cmath>
#include <numbers>

namespace sprites {

namespace {

using paint::Picture;
using paint::Rgba;
using paint::Shape;

// The glyph coordinates below are mostly literal pixels on this 128 grid; a new size would move
// only the parts written with kMid.
constexpr int kIcon = 128;
constexpr float kMid = kIcon / 2.0f;
constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kRim{0.6f, 0.6f, 0.63f, 1.0f};
constexpr Rgba kShade{0.84f, 0.84f, 0.86f, 1.0f};
constexpr Rgba kInk{0.16f, 0.16f, 0.19f, 1.0f};
constexpr Rgba kShadow{0.0f, 0.0f, 0.0f, 0.45f};
constexpr float kRimWidth = 6.0f;

// Everything above the row y.
Shape Above(float y) {
    // Negative where the row is smaller than y, so intersecting a shape with this keeps its upper
    // part.
    return [y](float, float at) { return at - y; };
}

// The glyph is not centred or scaled here: its coordinates must already fit the disc, which
// reaches from 6 to 122 on both axes.
Picture RoundButton(const Shape& glyph) {
    Picture picture(kIcon, kIcon);
    picture.FillOutlined(paint::Circle(kMid, kMid, 58.0f), kWhite, kRimWidth, kRim);
    picture.Fill(glyph, kInk);
    return picture;
}

// The tip sits halfway between top and bottom, and points right when its x is greater than left.
Shape Triangle(float left, float top, float bottom, float tip) {
    return paint::Polygon({{left, top}, {tip, (top + bottom) / 2.0f}, {left, bottom}});
}

// The stem stands at x 60, inside the head's right edge at 63, so the parts join without a gap.
Shape Note() {
    const Shape head = paint::Circle(50.0f, 86.0f, 13.0f);
    const Shape stem = paint::Segment(60.0f, 86.0f, 60.0f, 34.0f, 4.0f);
    const Shape flag = paint::Segment(60.0f, 36.0f, 82.0f, 50.0f, 5.0f);
    return paint::Union(paint::Union(head, stem), flag);
}

// The cone starts at x 44 with the box's own height, 50 to 78, and overlaps the box up to x 50, so
// no seam shows between them.
Shape Speaker() {
    return paint::Union(paint::RoundedBox(40.0f, kMid, 10.0f, 14.0f, 3.0f),
                        paint::Polygon({{44.0f, 50.0f}, {66.0f, 32.0f}, {66.0f, 96.0f}, {44.0f, 78.0f}}));
}

Shape Slash() { return paint::Segment(34.0f, 30.0f, 94.0f, 98.0f, 5.0f); }

// A hand pointing up with its index finger, its fingertip at (tipX, tipY).
Shape Hand(float tipX, float tipY) {
    // The hand is laid out with its tip at (52, 14), and x and y shift that layout. HandTap's tip
    // (46, 22) gives -6 and 8, so the index finger spans rows 20 to 92.
    const float x = tipX - 52.0f;
    const float y = tipY - 14.0f;
    Shape hand = paint::RoundedBox(x + 64.0f, y + 88.0f, 28.0f, 26.0f, 14.0f);
    hand = paint::Union(hand, paint::RoundedBox(x + 52.0f, y + 48.0f, 10.0f, 36.0f, 10.0f));
    for (int finger = 0; finger < 3; ++finger) {
        // Three folded fingers 10 apart but 12 wide overlap by 2 pixels, and their tops rise 4
        // above the palm to form knuckles.
        const float fx = x + 70.0f + static_cast<float>(finger) * 10.0f;
        hand = paint::Union(hand, paint::RoundedBox(fx, y + 70.0f, 6.0f, 12.0f, 6.0f));
    }
    return paint::Union(hand, paint::Segment(x + 40.0f, y + 86.0f, x + 28.0f, y + 70.0f, 8.0f));
}

}  // namespace

Picture Panel() {
    Picture picture(64, 64);
    // The corner curve ends 21 pixels from the edge, inside kSliceBorder's 24, so slicing
    // stretches only straight edges. A larger radius needs a larger border.
    picture.Fill(paint::RoundedBox(32.0f, 32.0f, 31.0f, 31.0f, 20.0f), kWhite);
    return picture;
}

Picture Button() {
    Picture picture(64, 64);
    picture.FillOutlined(paint::RoundedBox(32.0f, 32.0f, 30.0f, 30.0f, 18.0f), kWhite, 3.0f, kShade);
    return picture;
}

Picture Coin() {
    Picture picture(kIcon, kIcon);
    picture.FillOutlined(paint::Circle(kMid, kMid, 58.0f), kWhite, kRimWidth, kRim);
    picture.Fill(paint::Edge(paint::Circle(kMid, kMid, 42.0f), 5.0f), kShade);
    // The minted mark: a tall rounded bar.
    picture.Fill(paint::RoundedBox(kMid, kMid, 7.0f, 22.0f, 7.0f), kShade);
    return picture;
}

Picture Energy() {
    Picture picture(kIcon, kIcon);
    // The corners go once round the outline; their order is what makes the zigzag.
    const Shape bolt = paint::Polygon({{80.0f, 6.0f},
                                       {28.0f, 72.0f},
                                       {60.0f, 72.0f},
                                       {46.0f, 122.0f},
                                       {102.0f, 52.0f},
                                       {70.0f, 52.0f},
                                       {88.0f, 6.0f}});
    picture.FillOutlined(bolt, kWhite, kRimWidth, kRim);
    return picture;
}

namespace {

Picture Padlock(float shackleX, float shackleY) {
    Picture picture(kIcon, kIcon);
    const Shape arc = paint::Intersect(paint::Edge(paint::Circle(shackleX, shackleY, 26.0f), 12.0f), Above(shackleY));
    // The legs carry on from the half circle's ends, 26 either side of its centre. They stop at
    // row 66, below the body's top at 54, so a closed shackle has no visible ends.
    const Shape legs = paint::Union(paint::Segment(shackleX - 26.0f, shackleY, shackleX - 26.0f, 66.0f, 6.0f),
                                    paint::Segment(shackleX + 26.0f, shackleY, shackleX + 26.0f, 66.0f, 6.0f));
    picture.FillOutlined(paint::Union(arc, legs), kShade, 3.0f, kRim);
    const Shape body = paint::RoundedBox(kMid, 86.0f, 42.0f, 32.0f, 9.0f);
    // Painted after the shackle to hide the leg ends. For Unlock the right leg stands at x 116,
    // beyond the body's edge at 106, and so hangs free.
    picture.FillOutlined(body, kWhite, kRimWidth, kRim);
    picture.Fill(paint::Union(paint::Circle(kMid, 80.0f, 8.0f), paint::Segment(kMid, 80.0f, kMid, 100.0f, 4.0f)), kInk);
    return picture;
}

}  // namespace

Picture Lock() { return Padlock(kMid, 50.0f); }

// The shackle lifted and swung aside.
Picture Unlock() { return Padlock(90.0f, 30.0f); }

Picture Star() {
    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36 degrees, alternating outer points and inner notches. The
        // centre is 4 pixels low because the lower points reach only about 48 below it while the
        // top one reaches 60 above.
        const double angle = -std::numbers::pi / 2.0 + static_cast<double>(i) * std::numbers::pi / 5.0;
        const float radius = i % 2 == 0 ? 60.0f : 25.0f;
        corners.emplace_back(kMid + radius * static_cast<float>(std::cos(angle)),
                             kMid + 4.0f + radius * static_cast<float>(std::sin(angle)));
    }
    Picture picture(kIcon, kIcon);
    picture.FillOutlined(paint::Polygon(std::move(corners)), kWhite, kRimWidth, kRim);
    return picture;
}

Picture CalendarDay() {
    Picture picture(kIcon, kIcon);
    picture.FillOutlined(paint::RoundedBox(kMid, 70.0f, 54.0f, 50.0f, 10.0f), kWhite, kRimWidth, kRim);
    // The header band is the page inset by 3 pixels and cut at row 44, so it keeps the page's
    // rounded top corners and covers rows 23 to 44.
    picture.Fill(paint::Intersect(paint::RoundedBox(kMid, 70.0f, 51.0f, 47.0f, 8.0f), Above(44.0f)), kRim);
    for (const float x : {40.0f, 88.0f}) {
        picture.Fill(paint::Segment(x, 12.0f, x, 32.0f, 6.0f), kInk);
    }
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            picture.Fill(paint::RoundedBox(36.0f + static_cast<float>(column) * 28.0f,
                                           66.0f + static_cast<float>(row) * 28.0f, 9.0f, 8.0f, 3.0f),
                         kShade);
        }
    }
    return picture;
}

// The guide's hand is shown over the white oven: a dark outline and a soft shadow keep it apart.
void PaintGuideHand(Picture& picture, float tipX, float tipY) {
    const Shape hand = Hand(tipX, tipY);
    // The shadow goes first, offset and blurred, so that the hand covers all but its edge.
    picture.Fill(paint::Moved(hand, 4.0f, 6.0f), kShadow, 7.0f);
    picture.FillOutlined(hand, kWhite, 5.0f, kInk);
}

Picture HandTap() {
    Picture picture(kIcon, kIcon);
    const Shape ring = paint::Edge(paint::Circle(46.0f, 22.0f, 16.0f), 4.0f);
    // A wider dark ring under the grey one outlines it. Both are centred on the fingertip passed
    // below, so the three positions must change together.
    picture.Fill(paint::Edge(paint::Circle(46.0f, 22.0f, 16.0f), 8.0f), kInk);
    picture.Fill(ring, kShade);
    PaintGuideHand(picture, 46.0f, 22.0f);
    return picture;
}

Picture HandSwipe() {
    Picture picture(kIcon, kIcon);
    // Strokes behind the fingertip show it moving up.
    for (int line = 0; line < 3; ++line) {
        const float x = 22.0f + static_cast<float>(line) * 12.0f;
        // The middle stroke starts 8 pixels lower than its neighbours. The last one, at x 46, runs
        // behind the thumb, which is why the hand is painted afterwards.
        const Shape stroke = paint::Segment(x, 60.0f + static_cast<float>(line % 2) * 8.0f, x, 100.0f, 3.0f);
        picture.FillOutlined(stroke, kShade, 3.0f, kInk);
    }
    PaintGuideHand(picture, 70.0f, 18.0f);
    return picture;
}

Picture Start() {
    // The wedge opens the ring at the top: at the ring's radius of 28 it is 14 wide to each side,
    // leaving room around the bar added next.
    const Shape ring = paint::Subtract(paint::Edge(paint::Circle(kMid, 68.0f, 28.0f), 10.0f),
                                       paint::Polygon({{kMid, 68.0f}, {40.0f, 20.0f}, {88.0f, 20.0f}}));
    return RoundButton(paint::Union(ring, paint::Segment(kMid, 30.0f, kMid, 64.0f, 6.0f)));
}

Picture Quit() {
    return RoundButton(paint::Union(paint::Segment(40.0f, 40.0f, 88.0f, 88.0f, 8.0f),
                                    paint::Segment(88.0f, 40.0f, 40.0f, 88.0f, 8.0f)));
}

// The corners' mean x is (48 + 48 + 96) / 3 = 64, so the triangle looks centred although its box
// is not.
Picture Play() { return RoundButton(Triangle(48.0f, 34.0f, 94.0f, 96.0f)); }

Picture SpeedNormal() { return RoundButton(Triangle(50.0f, 40.0f, 88.0f, 90.0f)); }

Picture SpeedFast() {
    // The first tip touches the second triangle's back edge at x 66.
    return RoundButton(paint::Union(Triangle(32.0f, 40.0f, 88.0f, 66.0f), Triangle(66.0f, 40.0f, 88.0f, 100.0f)));
}

Picture MusicOn() { return RoundButton(Note()); }

Picture MusicOff() { return RoundButton(paint::Union(Note(), Slash())); }

Picture SoundOn() {
    Shape waves = Speaker();
    for (const float radius : {14.0f, 26.0f}) {
        // Keeps only the arcs right of x 72, so the circles do not run back over the cone, which
        // ends at 66.
        waves = paint::Union(waves, paint::Intersect(paint::Edge(paint::Circle(68.0f, kMid, radius), 6.0f),
                                                     [](float x, float) { return 72.0f - x; }));
    }
    return RoundButton(waves);
}

Picture SoundOff() {
    return RoundButton(paint::Union(Speaker(), paint::Union(paint::Segment(76.0f, 52.0f, 96.0f, 76.0f, 4.5f),
                                                            paint::Segment(96.0f, 52.0f, 76.0f, 76.0f, 4.5f))));
}

Picture Trash() {
    const Shape can = paint::Polygon({{40.0f, 46.0f}, {88.0f, 46.0f}, {82.0f, 100.0f}, {46.0f, 100.0f}});
    Shape glyph = paint::Union(can, paint::RoundedBox(kMid, 38.0f, 30.0f, 4.0f, 3.0f));
    // The handle is an outlined box cut off at row 34, exactly the lid's top.
    glyph = paint::Union(
        glyph, paint::Intersect(paint::Edge(paint::RoundedBox(kMid, 32.0f, 9.0f, 6.0f, 4.0f), 4.0f), Above(34.0f)));
    for (const float x : {54.0f, 64.0f, 74.0f}) {
        // The slots are cut out of the glyph, so the button's white disc shows through them.
        glyph = paint::Subtract(glyph, paint::Segment(x, 56.0f, x, 90.0f, 2.5f));
    }
    return RoundButton(glyph);
}

}  // namespace sprites
