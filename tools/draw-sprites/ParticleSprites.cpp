#include "ParticleSprites.h"

#include <utility>

namespace particle_sprites {

namespace {

using paint::Picture;
using paint::Rgba;
using paint::Shape;

constexpr int kSide = 64;
constexpr float kMid = kSide / 2.0f;

Shape Grown(Shape shape, float by) {
    return [shape = std::move(shape), by](float x, float y) { return shape(x, y) - by; };
}

// Faint copies of the shape, each grown a little more: laid over one another they fade out from
// the shape's inside, which a single soft edge cannot do without a ramp showing.
void PaintFading(Picture& picture, const Shape& shape, float reach, int layers, float alpha) {
    const float step = reach / static_cast<float>(layers);
    for (int layer = 0; layer < layers; ++layer) {
        picture.Fill(Grown(shape, -reach * 0.5f + step * static_cast<float>(layer)), Rgba{1.0f, 1.0f, 1.0f, alpha},
                     step * 2.0f);
    }
}

}  // namespace

Picture Fire() {
    Picture picture(kSide, kSide);
    // A round belly low down, narrowing to a tip near the top.
    const Shape tongue = paint::Union(paint::Circle(kMid, 42.0f, 12.0f),
                                      paint::Polygon({{kMid - 11.0f, 38.0f}, {kMid, 6.0f}, {kMid + 11.0f, 38.0f}}));
    PaintFading(picture, tongue, 16.0f, 8, 0.2f);
    // A hot core in the belly.
    PaintFading(picture, paint::Circle(kMid, 43.0f, 5.0f), 10.0f, 5, 0.25f);
    return picture;
}

Picture Spark() {
    Picture picture(kSide, kSide);
    // Rays thinning to points, so the star reads as a glint, not a cross.
    const Shape rays =
        paint::Union(paint::Polygon({{3.0f, kMid}, {kMid, kMid - 2.5f}, {kSide - 3.0f, kMid}, {kMid, kMid + 2.5f}}),
                     paint::Polygon({{kMid, 3.0f}, {kMid + 2.5f, kMid}, {kMid, kSide - 3.0f}, {kMid - 2.5f, kMid}}));
    PaintFading(picture, rays, 5.0f, 4, 0.4f);
    PaintFading(picture, paint::Circle(kMid, kMid, 4.0f), 14.0f, 6, 0.3f);
    return picture;
}

Picture Smoke() {
    Picture picture(kSide, kSide);
    Shape puff = paint::Circle(kMid, kMid + 2.0f, 13.0f);
    puff = paint::Union(puff, paint::Circle(kMid - 10.0f, kMid + 5.0f, 9.0f));
    puff = paint::Union(puff, paint::Circle(kMid + 9.0f, kMid + 4.0f, 10.0f));
    puff = paint::Union(puff, paint::Circle(kMid + 2.0f, kMid - 9.0f, 9.0f));
    PaintFading(picture, puff, 18.0f, 8, 0.16f);
    return picture;
}

Picture Plasma() {
    Picture picture(kSide, kSide);
    PaintFading(picture, paint::Circle(kMid, kMid, 8.0f), 20.0f, 6, 0.12f);
    PaintFading(picture, paint::Edge(paint::Circle(kMid, kMid, 18.0f), 2.0f), 10.0f, 5, 0.3f);
    return picture;
}

Picture Glow() {
    Picture picture(kSide, kSide);
    PaintFading(picture, paint::Circle(kMid, kMid, 10.0f), 40.0f, 10, 0.14f);
    return picture;
}

}  // namespace particle_sprites
