// Compares a region of one rendered frame with a region of another (or the same) frame, by their mean
// colours: "darker" holds when the first is darker than the second by at least the given levels (a
// shadow beside a lit patch), "same" when no colour channel differs by more than them (a light that
// must not reach there).
// Usage: render-compare FILE LEFT TOP RIGHT BOTTOM darker|same FILE LEFT TOP RIGHT BOTTOM LEVELS
//   (the regions as fractions of the width and height from the top left, the levels 0-255)

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "app/desktop/SpriteFile.h"

namespace {

// The region's mean red, green and blue, or nothing when the file does not load or the region is empty.
std::optional<std::array<double, 3>> MeanColour(const char* file, char** corners) {
    auto loaded = desktop::LoadSprite(file);
    if (const auto* problem = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "render-compare: %s\n", problem->c_str());
        return std::nullopt;
    }
    const auto& picture = std::get<desktop::SpritePixels>(loaded);
    const auto column = [&](const char* fraction) { return static_cast<int>(std::atof(fraction) * picture.width); };
    const auto row = [&](const char* fraction) { return static_cast<int>(std::atof(fraction) * picture.height); };
    std::array<double, 3> sum{};
    long count = 0;
    for (int y = std::max(row(corners[1]), 0); y < std::min(row(corners[3]), picture.height); ++y) {
        for (int x = std::max(column(corners[0]), 0); x < std::min(column(corners[2]), picture.width); ++x) {
            const auto at = static_cast<std::size_t>(y * picture.width + x) * 4;
            for (std::size_t channel = 0; channel < 3; ++channel) sum[channel] += picture.rgba[at + channel];
            ++count;
        }
    }
    if (count == 0) {
        std::fprintf(stderr, "render-compare: the region of %s holds no pixels\n", file);
        return std::nullopt;
    }
    for (double& channel : sum) channel /= static_cast<double>(count);
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    const bool darker = argc == 13 && std::strcmp(argv[6], "darker") == 0;
    if (argc != 13 || (!darker && std::strcmp(argv[6], "same") != 0)) {
        std::fprintf(
            stderr, "usage: render-compare FILE LEFT TOP RIGHT BOTTOM darker|same FILE LEFT TOP RIGHT BOTTOM LEVELS\n");
        return 2;
    }
    const auto first = MeanColour(argv[1], argv + 2);
    const auto second = MeanColour(argv[7], argv + 8);
    if (!first || !second) return 1;
    const double levels = std::atof(argv[12]);
    std::printf("mean colours %.0f %.0f %.0f and %.0f %.0f %.0f\n", (*first)[0], (*first)[1], (*first)[2], (*second)[0],
                (*second)[1], (*second)[2]);
    if (darker) {
        const double brightness = ((*first)[0] + (*first)[1] + (*first)[2]) / 3.0;
        const double other = ((*second)[0] + (*second)[1] + (*second)[2]) / 3.0;
        if (brightness + levels > other) {
            std::fprintf(stderr, "render-compare: the first region is not darker than the second by %.0f levels\n",
                         levels);
            return 1;
        }
        return 0;
    }
    for (std::size_t channel = 0; channel < 3; ++channel) {
        if (std::abs((*first)[channel] - (*second)[channel]) > levels) {
            std::fprintf(stderr, "render-compare: the regions differ by more than %.0f levels\n", levels);
            return 1;
        }
    }
    return 0;
}
