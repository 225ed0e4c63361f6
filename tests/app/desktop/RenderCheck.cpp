// Checks a rendered frame: it has the expected size, it is opaque and not blank, and a region
// where the scene has objects differs from the background, taken from the image's top-left pixel;
// or, given a colour, most of the region is that colour (an overlay drawn where it should be).
// Usage: render-check FILE WIDTH HEIGHT LEFT TOP RIGHT BOTTOM [RED GREEN BLUE]
//   (the image's expected size, the region as fractions of the width and height, the colour 0-255)

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

int Difference(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8 && argc != 11) {
        std::fprintf(stderr, "usage: render-check FILE WIDTH HEIGHT LEFT TOP RIGHT BOTTOM [RED GREEN BLUE]\n");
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
    const auto column = [&](const char* fraction) { return static_cast<int>(std::atof(fraction) * width); };
    const auto row = [&](const char* fraction) { return static_cast<int>(std::atof(fraction) * height); };
    if (width != std::atoi(argv[2]) || height != std::atoi(argv[3])) {
        std::fprintf(stderr, "render-check: %s is %dx%d, expected %sx%s\n", argv[1], width, height, argv[2], argv[3]);
        stbi_image_free(pixels);
        return 1;
    }
    const int left = column(argv[4]);
    const int top = row(argv[5]);
    const int right = column(argv[6]);
    const int bottom = row(argv[7]);
    const auto at = [&](int x, int y) { return pixels + (static_cast<long>(y) * width + x) * 4; };

    std::set<long> colours;
    long seeThrough = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = at(x, y);
            seeThrough += p[3] != 255 ? 1 : 0;
            if (x % 4 == 0 && y % 4 == 0) {
                colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            }
        }
    }
    const bool colourGiven = argc == 11;
    unsigned char reference[3] = {at(0, 0)[0], at(0, 0)[1], at(0, 0)[2]};
    if (colourGiven) {
        for (int i = 0; i < 3; ++i) reference[i] = static_cast<unsigned char>(std::atoi(argv[8 + i]));
    }
    // Without a colour the region must mostly differ from the background, with one mostly match it.
    long matching = 0;
    long total = 0;
    for (int y = top; y < bottom && y < height; ++y) {
        for (int x = left; x < right && x < width; ++x) {
            ++total;
            const bool differs = Difference(at(x, y), reference) > 30;
            matching += differs != colourGiven ? 1 : 0;
        }
    }
    stbi_image_free(pixels);

    std::printf("%s: %dx%d, %zu colours; %ld of %ld pixels in the region %s\n", argv[1], width, height,
                colours.size(), matching, total,
                colourGiven ? "have the expected colour" : "differ from the background");
    if (seeThrough > 0) {
        std::fprintf(stderr, "render-check: %ld pixels are not opaque\n", seeThrough);
        return 1;
    }
    if (colours.size() < 16) {
        std::fprintf(stderr, "render-check: the image is blank or nearly so\n");
        return 1;
    }
    if (total == 0 || matching * 2 < total) {
        std::fprintf(stderr, colourGiven ? "render-check: the region is not mostly the expected colour\n"
                                         : "render-check: the scene's objects are missing from the region\n");
        return 1;
    }
    return 0;
}
