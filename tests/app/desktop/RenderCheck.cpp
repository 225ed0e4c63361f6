// Checks a rendered frame: it has the expected size, it is opaque and not blank (many colours, and
// no one colour covering nearly all of it); then, given a region, that the region differs from the
// background, taken from the image's top-left pixel; or, given a colour, that most of the region is
// that colour (an overlay drawn where it should be); or, given a colour and "text", that most of the
// region is that colour with marks drawn on it (a label's words on its panel).
// Usage: render-check FILE WIDTH HEIGHT [LEFT TOP RIGHT BOTTOM [RED GREEN BLUE [text]]]
//   (the image's expected size, the region as fractions of the width and height, the colour 0-255)

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// A picture with fewer colours than this, or with one colour on more than this share of it, shows
// nothing of its scene: a flat clear colour, or black from a fade, with at most a stray widget.
constexpr std::size_t kFewestColours = 16;
constexpr double kLargestFlatShare = 0.9;
// Words on a panel darken (or lighten) at least this share of the region around their line.
constexpr double kLeastTextShare = 0.03;

int Difference(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

}  // namespace

int main(int argc, char** argv) {
    const bool textGiven = argc == 12 && std::strcmp(argv[11], "text") == 0;
    if (argc != 4 && argc != 8 && argc != 11 && !textGiven) {
        std::fprintf(stderr, "usage: render-check FILE WIDTH HEIGHT [LEFT TOP RIGHT BOTTOM [RED GREEN BLUE [text]]]\n");
        return 2;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 4);
    if (pixels == nullptr) {
        std::fprintf(stderr, "render-check: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    if (width != std::atoi(argv[2]) || height != std::atoi(argv[3])) {
        std::fprintf(stderr, "render-check: %s is %dx%d, expected %sx%s\n", argv[1], width, height, argv[2], argv[3]);
        stbi_image_free(pixels);
        return 1;
    }
    const auto at = [&](int x, int y) { return pixels + (static_cast<long>(y) * width + x) * 4; };

    std::map<long, long> colours;
    long sampled = 0;
    long seeThrough = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = at(x, y);
            seeThrough += p[3] != 255 ? 1 : 0;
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
    const double flatShare = static_cast<double>(flat) / static_cast<double>(sampled);

    const bool regionGiven = argc >= 8;
    const bool colourGiven = argc >= 11;
    long matching = 0;
    long marked = 0;
    long total = 0;
    if (regionGiven) {
        const auto column = [&](const char* fraction) { return static_cast<int>(std::atof(fraction) * width); };
        const auto row = [&](const char* fraction) { return static_cast<int>(std::atof(fraction) * height); };
        const int left = column(argv[4]);
        const int top = row(argv[5]);
        const int right = column(argv[6]);
        const int bottom = row(argv[7]);
        unsigned char reference[3] = {at(0, 0)[0], at(0, 0)[1], at(0, 0)[2]};
        if (colourGiven) {
            for (int i = 0; i < 3; ++i) reference[i] = static_cast<unsigned char>(std::atoi(argv[8 + i]));
        }
        // Without a colour the region must mostly differ from the background, with one mostly match it.
        for (int y = top; y < bottom && y < height; ++y) {
            for (int x = left; x < right && x < width; ++x) {
                ++total;
                const bool differs = Difference(at(x, y), reference) > 30;
                matching += differs != colourGiven ? 1 : 0;
                marked += differs ? 1 : 0;
            }
        }
    }
    stbi_image_free(pixels);

    std::printf("%s: %dx%d, %zu colours, %.0f %% of it one colour", argv[1], width, height, colours.size(),
                flatShare * 100.0);
    if (regionGiven) {
        std::printf("; %ld of %ld pixels in the region %s", matching, total,
                    colourGiven ? "have the expected colour" : "differ from the background");
        if (textGiven) std::printf(", %ld are marked on it", marked);
    }
    std::printf("\n");
    if (seeThrough > 0) {
        std::fprintf(stderr, "render-check: %ld pixels are not opaque\n", seeThrough);
        return 1;
    }
    if (colours.size() < kFewestColours || flatShare > kLargestFlatShare) {
        std::fprintf(stderr, "render-check: the image is blank or nearly so\n");
        return 1;
    }
    if (regionGiven && (total == 0 || matching * 2 < total)) {
        std::fprintf(stderr, colourGiven ? "render-check: the region is not mostly the expected colour\n"
                                         : "render-check: the scene's objects are missing from the region\n");
        return 1;
    }
    if (textGiven && static_cast<double>(marked) < kLeastTextShare * static_cast<double>(total)) {
        std::fprintf(stderr, "render-check: nothing is written on the region's colour\n");
        return 1;
    }
    return 0;
}
