/*
 * Describes shapes as functions that return a signed distance, and paints them into an RGBA
 * picture. The shape functions capture their arguments by value, so a composed shape owns its
 * parts and can outlive the call that built it. Fill evaluates the finished shape once for each
 * pixel, turns the distance into coverage and blends over what earlier calls painted, so the order
 * of fills matters. Colours stay premultiplied until Bytes divides the alpha out again.
 */
#include "tools/paint/Paint.h"

#include <algorithm>
#include <cmath>

namespace paint {

Shape Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

// Measures from an inner box shrunk by radius, then grows it back. With half sizes 10 and 6 and
// radius 2, a point 13 right of the centre has qx 5 and qy -4, giving 5 + 0 - 2 = 3 outside; the
// centre gives 0 - 4 - 2 = -6.
Shape RoundedBox(float cx, float cy, float halfWidth, float halfHeight, float radius) {
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - halfWidth + radius;
        const float qy = std::abs(y - cy) - halfHeight + radius;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape Segment(float ax, float ay, float bx, float by, float radius) {
    return [=](float x, float y) {
        const float dx = bx - ax;
        const float dy = by - ay;
        // Clamping the projection to the segment makes the ends round. The ends must differ, as
        // their squared distance is the divisor.
        const float along = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(x - ax - dx * along, y - ay - dy * along) - radius;
    };
}

Shape Polygon(std::vector<std::pair<float, float>> corners) {
    return [corners = std::move(corners)](float x, float y) {
        float nearest = 1e9f;
        bool inside = false;
        // j trails i by one corner and starts at the last, so the closing edge is included.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto [ax, ay] = corners[j];
            const auto [bx, by] = corners[i];
            const float dx = bx - ax;
            const float dy = by - ay;
            const float along = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            nearest = std::min(nearest, std::hypot(x - ax - dx * along, y - ay - dy * along));
            // Even-odd crossing of a ray towards +x.
            if ((ay > y) != (by > y) && x < ax + (y - ay) / (by - ay) * dx) {
                // The strict test on ay and by fails for a level edge, so by - ay is never zero in
                // the division.
                inside = !inside;
            }
        }
        return inside ? -nearest : nearest;
    };
}

Shape Moved(Shape shape, float dx, float dy) {
    return [shape = std::move(shape), dx, dy](float x, float y) { return shape(x - dx, y - dy); };
}

// The distance folded at the edge: for width 4, points from -2 to 2 come out inside.
Shape Edge(Shape shape, float width) {
    return [shape = std::move(shape), width](float x, float y) { return std::abs(shape(x, y)) - width * 0.5f; };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// Negating the cut swaps its inside and outside, so only points in from and out of cut stay
// negative.
Shape Subtract(Shape from, Shape cut) {
    return
        [from = std::move(from), cut = std::move(cut)](float x, float y) { return std::max(from(x, y), -cut(x, y)); };
}

Picture::Picture(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<std::size_t>(width * height), Rgba{0, 0, 0, 0}) {}

// With softness 1, a distance of -0.5 or less is fully covered, 0 is half and 0.5 or more is
// skipped.
void Picture::Fill(const Shape& shape, Rgba colour, float softness) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Sampled at the pixel's centre; a pixel half in is half covered.
            const float coverage = std::clamp(
                0.5f - shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / softness, 0.0f, 1.0f);
            if (coverage <= 0.0f) {
                continue;
            }
            const float alpha = colour.a * coverage;
            Rgba& pixel = premultiplied_[static_cast<std::size_t>(y * width_ + x)];
            pixel.r = colour.r * alpha + pixel.r * (1.0f - alpha);
            pixel.g = colour.g * alpha + pixel.g * (1.0f - alpha);
            pixel.b = colour.b * alpha + pixel.b * (1.0f - alpha);
            pixel.a = alpha + pixel.a * (1.0f - alpha);
        }
    }
}

// The outline straddles the edge, half of it outside, and goes on last to cover the fill's
// smoothed rim.
void Picture::FillOutlined(const Shape& shape, Rgba colour, float outlineWidth, Rgba outline) {
    Fill(shape, colour);
    Fill(Edge(shape, outlineWidth), outline);
}

std::vector<std::uint8_t> Picture::Bytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(premultiplied_.size() * 4);
    const auto byte = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    for (const Rgba& pixel : premultiplied_) {
        const float a = pixel.a;
        // Clear pixels keep white, so that a reader that filters without premultiplying fades to white.
        const float unpremultiply = a > 0.0f ? 1.0f / a : 0.0f;
        bytes.push_back(a > 0.0f ? byte(pixel.r * unpremultiply) : 255);
        bytes.push_back(a > 0.0f ? byte(pixel.g * unpremultiply) : 255);
        bytes.push_back(a > 0.0f ? byte(pixel.b * unpremultiply) : 255);
        bytes.push_back(byte(a));
    }
    return bytes;
}

}  // namespace paint
