// Checks a rendered frame: it has the expected size, it is opaque and not blank, and a region
// where the scene has objects differs from the background, taken from the image's top-left pixel.
// Usage: render-check FILE WIDTH HEIGHT LEFT TOP RIGHT BOTTOM
//   (the image's expected size, then the region as fractions of the width and height)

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
    if (argc != 8) {
        std::fprintf(stderr, "usage: render-check FILE WIDTH HEIGHT LEFT TOP RIGHT BOTTOM\n");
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
    const unsigned char* background = at(0, 0);
    long differing = 0;
    long total = 0;
    for (int y = top; y < bottom && y < height; ++y) {
        for (int x = left; x < right && x < width; ++x) {
            ++total;
            differing += Difference(at(x, y), background) > 30 ? 1 : 0;
        }
    }
    stbi_image_free(pixels);

    std::printf("%s: %dx%d, %zu colours; %ld of %ld pixels in the region differ from the background\n", argv[1], width,
                height, colours.size(), differing, total);
    if (seeThrough > 0) {
        std::fprintf(stderr, "render-check: %ld pixels are not opaque\n", seeThrough);
        return 1;
    }
    if (colours.size() < 16) {
        std::fprintf(stderr, "render-check: the image is blank or nearly so\n");
        return 1;
    }
    if (total == 0 || differing * 2 < total) {
        std::fprintf(stderr, "render-check: the scene's objects are missing from the region\n");
        return 1;
    }
    return 0;
}
