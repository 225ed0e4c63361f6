/*
 * Paints a set of pictures in code, out of shapes that are functions of a pixel position: negative
 * inside, zero on the edge and positive outside. The helpers build such shapes, paint's Union,
 * Intersect, Subtract and Edge combine them, and the public functions fill them onto a new Picture
 * that they return. Fills are laid over one another, so the order of the calls decides what lies
 * in front. Rows grow downwards, which makes a smaller y higher up.
 */
#include "AdPictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ad_pictures {

namespace {

using paint::Picture;
using paint::Rgba;
using paint::Shape;

// The drawings on this canvas use fixed pixel positions, so changing the size would move the
// border and not scale the art.
constexpr int kSize = 384;
constexpr float kLineWidth = 7.0f;
constexpr Rgba kLine{0.16f, 0.12f, 0.2f, 1.0f};
constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kSteam{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Rgba kSilver{0.86f, 0.88f, 0.93f, 1.0f};
constexpr Rgba kShine{1.0f, 1.0f, 1.0f, 0.9f};

// Near enough to a distance for edges a pixel wide.
Shape Ellipse(float cx, float cy, float rx, float ry) {
    // Dividing by the radii turns the rim into the unit circle, and the smaller radius turns the
    // result back into pixels. With radii 54 and 74 the centre gives -54. A point 108 to the right
    // gives 54, its true distance, while one 148 below also gives 54 where the true distance is
    // 74.
    return [=](float x, float y) {
        const float dx = (x - cx) / rx;
        const float dy = (y - cy) / ry;
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
    };
}

// Everything below the row y (rows grow downwards).
Shape Below(float y) {
    // For y = 196, row 200 gives -4 and is inside, while row 190 gives 6 and is outside.
    return [y](float, float at) { return y - at; };
}

Shape RightOf(float x) {
    return [x](float at, float) { return x - at; };
}

// A stroke through the points in turn.
Shape Stroke(std::initializer_list<std::pair<float, float>> points, float radius) {
    // Starts out empty, so the first piece is taken as it is and later ones are joined to it. At
    // least two points are needed; with fewer the returned shape is still empty and cannot be
    // called.
    Shape stroke;
    // Points into the caller's list, which outlives this loop.
    const std::pair<float, float>* previous = nullptr;
    for (const auto& point : points) {
        if (previous != nullptr) {
            Shape piece = paint::Segment(previous->first, previous->second, point.first, point.second, radius);
            stroke = stroke ? paint::Union(stroke, piece) : piece;
        }
        previous = &point;
    }
    return stroke;
}

// A rising wisp of steam.
Shape Wisp(float x, float bottom, float height) {
    // Three equal steps upwards with a sway to each side: Wisp(130, 150, 120) passes through (130,
    // 150), (144, 110), (126, 70) and (140, 30).
    const float step = height / 3.0f;
    return Stroke(
        {{x, bottom}, {x + 14.0f, bottom - step}, {x - 4.0f, bottom - 2.0f * step}, {x + 10.0f, bottom - height}},
        7.0f);
}

// A four-pointed twinkle.
Shape Sparkle(float cx, float cy, float radius) {
    // The inner corners sit at 0.3 of the radius. At 0.5 they would lie on the straight lines
    // between the tips and the star would become a plain diamond.
    const float waist = radius * 0.3f;
    return paint::Polygon({{cx, cy - radius},
                           {cx + waist, cy - waist},
                           {cx + radius, cy},
                           {cx + waist, cy + waist},
                           {cx, cy + radius},
                           {cx - waist, cy + waist},
                           {cx - radius, cy},
                           {cx - waist, cy - waist}});
}

// A letter Z of this size, its top left at (x, y).
Shape Zed(float x, float y, float size) {
    // Top bar, diagonal and bottom bar in one stroke. The thickness follows the size, so a small
    // letter keeps the proportions of a large one.
    return Stroke({{x, y}, {x + size, y}, {x, y + size}, {x + size, y + size}}, size * 0.11f);
}

}  // namespace

Picture Spoon() {
    Picture picture(kSize, kSize);
    const Shape shield = paint::Polygon(
        {{192.0f, 34.0f}, {318.0f, 78.0f}, {306.0f, 214.0f}, {192.0f, 336.0f}, {78.0f, 214.0f}, {66.0f, 78.0f}});
    picture.FillOutlined(shield, {0.27f, 0.56f, 0.96f, 1.0f}, kLineWidth, kLine);
    // A faint white layer over the right half of the shield, whose left edge is the centre line at
    // x = 192.
    picture.Fill(paint::Polygon({{192.0f, 62.0f}, {292.0f, 96.0f}, {282.0f, 204.0f}, {192.0f, 302.0f}}),
                 {1.0f, 1.0f, 1.0f, 0.22f});
    // Handle and bowl are joined before they are outlined, so the line runs round the whole spoon.
    // The handle ends at row 200, inside the bowl that reaches down to 212, which leaves no gap
    // between them.
    const Shape spoon =
        paint::Union(paint::Segment(192.0f, 358.0f, 192.0f, 200.0f, 15.0f), Ellipse(192.0f, 138.0f, 54.0f, 74.0f));
    picture.FillOutlined(spoon, kSilver, kLineWidth, kLine);
    picture.Fill(Ellipse(174.0f, 116.0f, 14.0f, 30.0f), kShine);
    const Rgba spark{1.0f, 0.86f, 0.2f, 1.0f};
    picture.FillOutlined(Sparkle(62.0f, 300.0f, 34.0f), spark, 5.0f, kLine);
    picture.FillOutlined(Sparkle(328.0f, 290.0f, 26.0f), spark, 5.0f, kLine);
    picture.FillOutlined(Sparkle(334.0f, 34.0f, 22.0f), spark, 5.0f, kLine);
    return picture;
}

Picture Soup() {
    Picture picture(kSize, kSize);
    // Steam goes in first, so the spoon handle painted last passes in front of it.
    for (const float x : {130.0f, 186.0f, 242.0f}) picture.Fill(Wisp(x, 150.0f, 120.0f), kSteam);
    // The lower half of a circle, joined with a small foot so that both share one outline.
    const Shape bowl = paint::Union(paint::Intersect(paint::Circle(192.0f, 196.0f, 160.0f), Below(196.0f)),
                                    paint::RoundedBox(192.0f, 352.0f, 66.0f, 14.0f, 8.0f));
    picture.FillOutlined(bowl, {0.93f, 0.33f, 0.22f, 1.0f}, kLineWidth, kLine);
    picture.Fill(paint::Intersect(Ellipse(192.0f, 270.0f, 120.0f, 30.0f), Below(270.0f)), {1.0f, 1.0f, 1.0f, 0.25f});
    // The surface has the same centre row and half width as the bowl, so it covers the bowl's
    // straight upper edge and makes it look round.
    picture.FillOutlined(Ellipse(192.0f, 196.0f, 160.0f, 38.0f), {0.99f, 0.66f, 0.2f, 1.0f}, kLineWidth, kLine);
    // The stir: two arcs chasing each other round the surface.
    const Rgba swirl{0.86f, 0.42f, 0.1f, 1.0f};
    picture.Fill(paint::Intersect(paint::Edge(Ellipse(192.0f, 196.0f, 100.0f, 22.0f), 7.0f), Below(196.0f)), swirl);
    // The outer arc keeps the lower half of its ellipse. This inner one uses the opposite test,
    // negative above row 196, and keeps the upper half.
    picture.Fill(paint::Intersect(paint::Edge(Ellipse(192.0f, 196.0f, 56.0f, 12.0f), 7.0f),
                                  [](float, float y) { return y - 196.0f; }),
                 swirl);
    const Shape handle = paint::Segment(214.0f, 190.0f, 282.0f, 40.0f, 12.0f);
    picture.FillOutlined(handle, kSilver, kLineWidth, kLine);
    return picture;
}

Picture Whisperer() {
    Picture picture(kSize, kSize);
    const Rgba wave{1.0f, 1.0f, 1.0f, 0.9f};
    // Rings around one centre are cut down to their upper right quarter: right of 296, and above
    // row 112, where y - 112 is negative.
    for (const float radius : {34.0f, 64.0f, 94.0f}) {
        picture.Fill(paint::Intersect(
                         paint::Intersect(paint::Edge(paint::Circle(296.0f, 112.0f, radius), 10.0f), RightOf(296.0f)),
                         [](float, float y) { return y - 112.0f; }),
                     wave);
    }
    // The feet are filled before the body, so the body wins where they overlap.
    const Shape feet = paint::Union(paint::RoundedBox(90.0f, 318.0f, 18.0f, 14.0f, 5.0f),
                                    paint::RoundedBox(270.0f, 318.0f, 18.0f, 14.0f, 5.0f));
    picture.FillOutlined(feet, {0.55f, 0.55f, 0.6f, 1.0f}, kLineWidth, kLine);
    picture.FillOutlined(paint::RoundedBox(180.0f, 226.0f, 150.0f, 96.0f, 26.0f), {0.92f, 0.92f, 0.95f, 1.0f},
                         kLineWidth, kLine);
    // The window glows warm, with a happy face in it.
    picture.FillOutlined(paint::RoundedBox(146.0f, 226.0f, 94.0f, 68.0f, 14.0f), {1.0f, 0.84f, 0.46f, 1.0f}, kLineWidth,
                         kLine);
    picture.Fill(paint::Circle(118.0f, 206.0f, 10.0f), kLine);
    picture.Fill(paint::Circle(174.0f, 206.0f, 10.0f), kLine);
    // The cut lies ten rows below the circle's centre, which leaves a smile shorter than a half
    // circle.
    picture.Fill(paint::Intersect(paint::Edge(paint::Circle(146.0f, 222.0f, 34.0f), 8.0f), Below(232.0f)), kLine);
    picture.Fill(paint::Circle(98.0f, 240.0f, 10.0f), {1.0f, 0.5f, 0.5f, 0.8f});
    picture.Fill(paint::Circle(194.0f, 240.0f, 10.0f), {1.0f, 0.5f, 0.5f, 0.8f});
    for (const float y : {186.0f, 246.0f}) {
        picture.FillOutlined(paint::Circle(288.0f, y, 17.0f), {0.45f, 0.45f, 0.52f, 1.0f}, 5.0f, kLine);
    }
    // Two circles of radius 24 stand 38 apart and so overlap, and the triangle below draws them to
    // a point. Joining the three first keeps outlines out of the middle of the heart.
    const Shape heart =
        paint::Union(paint::Union(paint::Circle(66.0f, 74.0f, 24.0f), paint::Circle(104.0f, 74.0f, 24.0f)),
                     paint::Polygon({{44.0f, 80.0f}, {126.0f, 80.0f}, {85.0f, 130.0f}}));
    picture.FillOutlined(heart, {1.0f, 0.36f, 0.52f, 1.0f}, 6.0f, kLine);
    return picture;
}

Picture ForkFree() {
    Picture picture(kSize, kSize);
    picture.Fill(paint::Circle(192.0f, 192.0f, 160.0f), {1.0f, 1.0f, 1.0f, 0.92f});
    Shape fork = paint::Union(paint::Segment(192.0f, 330.0f, 192.0f, 200.0f, 15.0f),
                              paint::RoundedBox(192.0f, 180.0f, 52.0f, 26.0f, 16.0f));
    // The tines start inside the fork's head and stand 24 apart. Each is 16 wide, so 8 pixels stay
    // open between neighbours before the outline is drawn.
    for (const float x : {156.0f, 180.0f, 204.0f, 228.0f})
        fork = paint::Union(fork, paint::Segment(x, 180.0f, x, 70.0f, 8.0f));
    picture.FillOutlined(fork, kSilver, kLineWidth, kLine);
    const Rgba red{0.9f, 0.16f, 0.16f, 1.0f};
    const Shape ring = paint::Edge(paint::Circle(192.0f, 192.0f, 146.0f), 30.0f);
    // The stroke's round ends would reach about 160 from the centre, so the circle trims them to
    // 150 and they stay within the ring's band.
    const Shape slash =
        paint::Intersect(paint::Segment(90.0f, 90.0f, 294.0f, 294.0f, 16.0f), paint::Circle(192.0f, 192.0f, 150.0f));
    // Ring and slash are filled as one shape, after the fork, so the sign crosses it without lines
    // where its own parts meet.
    picture.FillOutlined(paint::Union(ring, slash), red, 5.0f, kLine);
    return picture;
}

Picture CatMat() {
    Picture picture(kSize, kSize);
    const Shape mat = paint::RoundedBox(192.0f, 306.0f, 176.0f, 44.0f, 22.0f);
    picture.FillOutlined(mat, {0.22f, 0.66f, 0.66f, 1.0f}, kLineWidth, kLine);
    for (int stripe = 0; stripe < 5; ++stripe) {
        // Stripe centres fall at 70, 132, 194, 256 and 318. Each is cut to a box slightly smaller
        // than the mat, which leaves the mat's outline uncovered.
        const float x = 70.0f + static_cast<float>(stripe) * 62.0f;
        picture.Fill(paint::Intersect(paint::RoundedBox(192.0f, 306.0f, 168.0f, 36.0f, 18.0f),
                                      paint::RoundedBox(x, 306.0f, 12.0f, 60.0f, 0.0f)),
                     {1.0f, 1.0f, 1.0f, 0.5f});
    }
    const Rgba fur{0.98f, 0.62f, 0.26f, 1.0f};
    // Body, tail, head and ears grow into a single shape before the fill. Outlining them one by
    // one would draw lines across the fur where they meet.
    Shape cat = paint::Union(Ellipse(206.0f, 244.0f, 122.0f, 62.0f),
                             Stroke({{312.0f, 268.0f}, {352.0f, 238.0f}, {344.0f, 196.0f}}, 16.0f));
    cat = paint::Union(cat, paint::Circle(112.0f, 222.0f, 60.0f));
    cat = paint::Union(cat, paint::Polygon({{66.0f, 196.0f}, {68.0f, 132.0f}, {108.0f, 168.0f}}));
    cat = paint::Union(cat, paint::Polygon({{118.0f, 164.0f}, {154.0f, 128.0f}, {164.0f, 190.0f}}));
    picture.FillOutlined(cat, fur, kLineWidth, kLine);
    const Rgba darkFur{0.86f, 0.42f, 0.12f, 1.0f};
    for (const float x : {200.0f, 240.0f, 280.0f})
        picture.Fill(paint::Segment(x, 186.0f, x - 10.0f, 214.0f, 7.0f), darkFur);
    // Eyes shut tight: the nap is going well.
    for (const float x : {92.0f, 134.0f}) {
        // Keeping the part of a small ring below row 220 leaves a downward curve, which reads as a
        // closed lid.
        picture.Fill(paint::Intersect(paint::Edge(paint::Circle(x, 218.0f, 12.0f), 5.0f), Below(220.0f)), kLine);
    }
    picture.Fill(paint::Polygon({{104.0f, 238.0f}, {122.0f, 238.0f}, {113.0f, 248.0f}}), {0.95f, 0.45f, 0.55f, 1.0f});
    const Rgba snore{1.0f, 1.0f, 1.0f, 0.95f};
    picture.Fill(Zed(206.0f, 96.0f, 44.0f), snore);
    // Smaller, higher and further right than the first, so the snore seems to drift away.
    picture.Fill(Zed(272.0f, 40.0f, 32.0f), snore);
    return picture;
}

Picture ColdMiddle() {
    Picture picture(kSize, kSize);
    for (const float x : {74.0f, 290.0f}) picture.Fill(Wisp(x, 110.0f, 90.0f), kSteam);
    const Shape pastry = paint::RoundedBox(192.0f, 220.0f, 168.0f, 112.0f, 46.0f);
    picture.FillOutlined(pastry, {0.96f, 0.72f, 0.36f, 1.0f}, kLineWidth, kLine);
    // The crimped edge a fork pressed in (the only job a fork should have near a microwave).
    const Rgba crimp{0.8f, 0.5f, 0.2f, 1.0f};
    for (int mark = 0; mark < 9; ++mark) {
        // Nine marks run from x = 72 to 312, evenly about the centre at 192, along the top and the
        // bottom edge.
        const float x = 72.0f + static_cast<float>(mark) * 30.0f;
        picture.Fill(paint::Segment(x, 122.0f, x, 136.0f, 4.0f), crimp);
        picture.Fill(paint::Segment(x, 304.0f, x, 318.0f, 4.0f), crimp);
    }
    // Cut open: scalding round the edge, frozen in the middle.
    picture.FillOutlined(Ellipse(192.0f, 220.0f, 122.0f, 66.0f), {0.95f, 0.3f, 0.18f, 1.0f}, 5.0f, kLine);
    // Has the same centre as the hot ellipse but is smaller, so a red ring stays visible around
    // the ice.
    picture.FillOutlined(Ellipse(192.0f, 220.0f, 80.0f, 40.0f), {0.62f, 0.86f, 1.0f, 1.0f}, 5.0f, kLine);
    // Three lines through the centre at 0, 60 and 120 degrees make a six-armed snowflake, since
    // each reaches 30 pixels both ways. The second has dx = 15 and dy of about 26.
    for (int arm = 0; arm < 3; ++arm) {
        const double angle = static_cast<double>(arm) * std::numbers::pi / 3.0;
        const float dx = 30.0f * static_cast<float>(std::cos(angle));
        const float dy = 30.0f * static_cast<float>(std::sin(angle));
        picture.Fill(paint::Segment(192.0f - dx, 220.0f - dy, 192.0f + dx, 220.0f + dy, 4.0f), kWhite);
    }
    return picture;
}

Picture Popcorn() {
    Picture picture(kSize, kSize);
    const Rgba kernel{1.0f, 0.97f, 0.84f, 1.0f};
    // Each row holds a puff's centre x, centre y and radius.
    const float puffs[][3] = {{120.0f, 170.0f, 42.0f}, {264.0f, 170.0f, 42.0f}, {190.0f, 150.0f, 50.0f},
                              {150.0f, 110.0f, 38.0f}, {232.0f, 104.0f, 40.0f}, {192.0f, 66.0f, 34.0f},
                              {192.0f, 118.0f, 44.0f}, {236.0f, 142.0f, 30.0f}};
    Shape heap;
    for (const auto& puff : puffs) {
        Shape one = paint::Circle(puff[0], puff[1], puff[2]);
        heap = heap ? paint::Union(heap, one) : one;
    }
    picture.FillOutlined(heap, kernel, kLineWidth, kLine);
    // A second pass, because shading painted before the heap would be covered by it. The shade
    // sits down and to the right by 0.3 of the radius: the first puff, 42 wide from its centre,
    // gets a spot of radius 12.6 at (132.6, 182.6).
    for (const auto& puff : puffs) {
        picture.Fill(paint::Circle(puff[0] + puff[2] * 0.3f, puff[1] + puff[2] * 0.3f, puff[2] * 0.3f),
                     {1.0f, 0.85f, 0.35f, 0.7f});
    }
    picture.FillOutlined(paint::Circle(66.0f, 60.0f, 20.0f), kernel, 5.0f, kLine);
    picture.FillOutlined(paint::Circle(324.0f, 44.0f, 16.0f), kernel, 5.0f, kLine);
    // Painted after the heap, so the popcorn seems to rise out of the bucket from row 176 upwards.
    const Shape bucket = paint::Polygon({{84.0f, 176.0f}, {300.0f, 176.0f}, {270.0f, 366.0f}, {114.0f, 366.0f}});
    picture.FillOutlined(bucket, kWhite, kLineWidth, kLine);
    const Rgba red{0.9f, 0.18f, 0.2f, 1.0f};
    for (int stripe = 0; stripe < 3; ++stripe) {
        // Stripes narrow with the bucket towards its foot.
        const float top = 104.0f + static_cast<float>(stripe) * 72.0f;
        // The spacing shrinks from 72 at the rim to 52 at the foot and the width from 34 to 24.
        // The last stripe thus runs from 248-282 down to 232-256.
        const float foot = 128.0f + static_cast<float>(stripe) * 52.0f;
        picture.Fill(
            paint::Intersect(
                bucket, paint::Polygon({{top, 176.0f}, {top + 34.0f, 176.0f}, {foot + 24.0f, 366.0f}, {foot, 366.0f}})),
            red);
    }
    // The stripes were painted over the inner part of the bucket's line, so the line is drawn once
    // more on top.
    picture.Fill(paint::Edge(bucket, kLineWidth), kLine);
    return picture;
}

Picture Fade() {
    constexpr int kRows = 64;
    // Four columns are enough, because the colour changes from row to row and not across.
    Picture picture(4, kRows);
    for (int row = 0; row < kRows; ++row) {
        const float top = static_cast<float>(row);
        // A band one pixel tall, from top to top + 1, with -0.5 in its middle. Opacity is taken at
        // that middle, so it falls from about 0.99 in the first row to about 0.01 in the last.
        const Shape band = [top](float, float y) { return std::abs(y - top - 0.5f) - 0.5f; };
        picture.Fill(band, {1.0f, 1.0f, 1.0f, 1.0f - (top + 0.5f) / static_cast<float>(kRows)});
    }
    return picture;
}

Picture Rays() {
    constexpr float kMid = 256.0f;
    constexpr int kRays = 14;
    constexpr float kPitch = 2.0f * std::numbers::pi_v<float> / kRays;
    // Distance to the nearest ray, each half a pitch wide.
    const Shape rays = [=](float x, float y) {
        const float dx = x - kMid;
        const float dy = y - kMid;
        const float radius = std::hypot(dx, dy);
        // Adding pi moves the angle from -pi..pi to 0..2 pi, so fmod gets no negative value and
        // the pattern does not break at the left.
        const float angle = std::atan2(dy, dx) + std::numbers::pi_v<float>;
        const float within = std::fmod(angle, kPitch) - kPitch * 0.5f;
        // Zero lies a quarter pitch to each side of a ray's middle. Multiplying by the radius
        // turns the angle into pixels along the arc, so edges stay equally sharp at any distance:
        // at radius 100 the middle of a ray gives about -11.
        return (std::abs(within) - kPitch * 0.25f) * radius;
    };
    Picture picture(512, 512);
    constexpr int kRings = 24;
    // The rays fade in rings 10 pixels wide, from opacity 0.9 down to 0.0375. The last ring ends
    // at radius 260, just past the picture's sides at 256.
    for (int ring = 0; ring < kRings; ++ring) {
        const float inner = 20.0f + static_cast<float>(ring) * 10.0f;
        const Shape band = paint::Subtract(paint::Circle(kMid, kMid, inner + 10.0f), paint::Circle(kMid, kMid, inner));
        const float alpha = 0.9f * (1.0f - static_cast<float>(ring) / kRings);
        // The first ring is filled as a whole disc of radius 30; as a band it would leave a hole
        // of radius 20 in the centre.
        picture.Fill(paint::Intersect(rays, ring == 0 ? paint::Circle(kMid, kMid, inner + 10.0f) : band),
                     {1.0f, 1.0f, 1.0f, alpha});
    }
    return picture;
}

Picture Bubble() {
    Picture picture(96, 96);
    // The faint body lets the background show through, and the stronger rim and the highlight at
    // the upper left are laid over it.
    picture.Fill(paint::Circle(48.0f, 48.0f, 40.0f), {1.0f, 1.0f, 1.0f, 0.18f});
    picture.Fill(paint::Edge(paint::Circle(48.0f, 48.0f, 40.0f), 6.0f), {1.0f, 1.0f, 1.0f, 0.9f});
    picture.Fill(paint::Circle(34.0f, 32.0f, 9.0f), {1.0f, 1.0f, 1.0f, 0.95f});
    return picture;
}

}  // namespace ad_pictures
