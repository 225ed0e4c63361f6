// Checks a rendered frame: it has the expected size, it is opaque and not blank (many colours, and
// no one colour covering nearly all of it); then, given a region, that the region differs from the
// background, taken from the image's top-left pixel; or, given a colour, that most of the region is
// that colour (an overlay drawn where it should be); or, given a colour and "text", that most of the
// region is that colour with marks drawn on it (a label's words on its panel).
// Usage: render-check FILE WIDTH HEIGHT [LEFT TOP RIGHT BOTTOM [RED GREEN BLUE [text]]]
//   (the image's expected size, the region as fractions of the width and height, the colour 0-255)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/desktop/SpriteFile.h"

namespace {

// A picture with fewer colours than this, or with one colour on more than this share of it, shows
// nothing of its scene: a flat clear colour, or black from a fade, with at most a stray widget.
constexpr std::size_t kFewestColours = 16;
constexpr double kLargestFlatShare = 0.9;
// Words on a panel stand out on at least this share of the region around their line.
constexpr double kLeastTextShare = 0.03;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    const unsigned char* At(int x, int y) const { return rgba.data() + (static_cast<long>(y) * width + x) * 4; }
};

struct PictureSummary {
    std::size_t colours = 0;  ///< distinct colours on a grid of every fourth pixel
    double flatShare = 0.0;   ///< the share of that grid its commonest colour covers
    long seeThrough = 0;      ///< pixels that are not opaque
};

struct RegionCount {
    long total = 0;
    long differing = 0;  ///< pixels that differ from the reference colour
};

int Difference(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

PictureSummary Summarise(const Picture& picture) {
    PictureSummary summary;
    std::map<long, long> colours;
    long sampled = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            summary.seeThrough += p[3] != 255 ? 1 : 0;
            if (x % 4 == 0 && y % 4 == 0) {
                ++colours[p[0] << 16 | p[1] << 8 | p[2]];
                ++sampled;
            }
        }
    }
    long flat = 0;
    for (const auto& [colour, count] : colours) {
        if (count > flat) flat = count;
    }
    summary.colours = colours.size();
    summary.flatShare = static_cast<double>(flat) / static_cast<double>(sampled);
    return summary;
}

// The region's corners are fractions of the picture's width and height from its top left.
RegionCount CountRegion(const Picture& picture, char** corners, const unsigned char* reference) {
    const auto column = [&](const char* fraction) { return static_cast<int>(std::atof(fraction) * picture.width); };
    const auto row = [&](const char* fraction) { return static_cast<int>(std::atof(fraction) * picture.height); };
    RegionCount count;
    for (int y = row(corners[1]); y < row(corners[3]) && y < picture.height; ++y) {
        for (int x = column(corners[0]); x < column(corners[2]) && x < picture.width; ++x) {
            ++count.total;
            count.differing += Difference(picture.At(x, y), reference) > 30 ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    const bool textGiven = argc == 12 && std::strcmp(argv[11], "text") == 0;
    if (argc != 4 && argc != 8 && argc != 11 && !textGiven) {
        std::fprintf(stderr, "usage: render-check FILE WIDTH HEIGHT [LEFT TOP RIGHT BOTTOM [RED GREEN BLUE [text]]]\n");
        return 2;
    }
    auto loaded = desktop::LoadSprite(argv[1]);
    if (const auto* problem = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "render-check: %s\n", problem->c_str());
        return 1;
    }
    auto& pixels = std::get<desktop::SpritePixels>(loaded);
    const Picture picture{pixels.width, pixels.height, std::move(pixels.rgba)};
    if (picture.width != std::atoi(argv[2]) || picture.height != std::atoi(argv[3])) {
        std::fprintf(stderr, "render-check: %s is %dx%d, expected %sx%s\n", argv[1], picture.width, picture.height,
                     argv[2], argv[3]);
        return 1;
    }
    const PictureSummary summary = Summarise(picture);
    const bool regionGiven = argc >= 8;
    const bool colourGiven = argc >= 11;
    RegionCount region;
    if (regionGiven) {
        unsigned char reference[3] = {picture.At(0, 0)[0], picture.At(0, 0)[1], picture.At(0, 0)[2]};
        if (colourGiven) {
            for (int i = 0; i < 3; ++i) reference[i] = static_cast<unsigned char>(std::atoi(argv[8 + i]));
        }
        region = CountRegion(picture, argv + 4, reference);
    }

    // Without a colour the region must mostly differ from the background, with one mostly match it.
    const long matching = colourGiven ? region.total - region.differing : region.differing;
    std::printf("%s: %dx%d, %zu colours, %.0f %% of it one colour", argv[1], picture.width, picture.height,
                summary.colours, summary.flatShare * 100.0);
    if (regionGiven) {
        std::printf("; %ld of %ld pixels in the region %s", matching, region.total,
                    colourGiven ? "have the expected colour" : "differ from the background");
        if (textGiven) std::printf(", %ld are marked on it", region.differing);
    }
    std::printf("\n");
    if (summary.seeThrough > 0) {
        std::fprintf(stderr, "render-check: %ld pixels are not opaque\n", summary.seeThrough);
        return 1;
    }
    if (summary.colours < kFewestColours || summary.flatShare > kLargestFlatShare) {
        std::fprintf(stderr, "render-check: the image is blank or nearly so\n");
        return 1;
    }
    if (regionGiven && (region.total == 0 || matching * 2 < region.total)) {
        std::fprintf(stderr, colourGiven ? "render-check: the region is not mostly the expected colour\n"
                                         : "render-check: the scene's objects are missing from the region\n");
        return 1;
    }
    if (textGiven && static_cast<double>(region.differing) < kLeastTextShare * static_cast<double>(region.total)) {
        std::fprintf(stderr, "render-check: nothing is written on the region's colour\n");
        return 1;
    }
    return 0;
}
