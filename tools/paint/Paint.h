#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace paint {

/// Straight (not premultiplied) colour, 0 to 1.
struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

/// Signed distance in pixels from a shape's edge, negative inside; x right, y down from the top left.
using Shape = std::function<float(float x, float y)>;

Shape Circle(float cx, float cy, float radius);
/// A rectangle of the given half sizes with corners rounded by radius.
Shape RoundedBox(float cx, float cy, float halfWidth, float halfHeight, float radius);
/// A stroke from a to b, radius thick on each side, with round ends.
Shape Segment(float ax, float ay, float bx, float by, float radius);
/// A closed polygon, corners in either turning order.
Shape Polygon(std::vector<std::pair<float, float>> corners);
/// The shape moved by (dx, dy).
Shape Moved(Shape shape, float dx, float dy);
/// The band width wide along a shape's edge.
Shape Edge(Shape shape, float width);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);

/// A square picture painted shape over shape, each edge smoothed over one pixel.
class Picture {
public:
    Picture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Paints the inside of shape over what is there, its edge smoothed over softness pixels.
    void Fill(const Shape& shape, Rgba colour, float softness = 1.0f);
    /// Fill, then its edge in outline colour.
    void FillOutlined(const Shape& shape, Rgba colour, float outlineWidth, Rgba outline);
    /// Rows from the top, straight RGBA bytes.
    std::vector<std::uint8_t> Bytes() const;

private:
    int width_;
    int height_;
    std::vector<Rgba> premultiplied_;
};

/// The picture as the bytes of a PNG file (empty if it cannot be encoded); the same picture always
/// gives the same bytes.
std::string EncodePng(const Picture& picture);

}  // namespace paint
