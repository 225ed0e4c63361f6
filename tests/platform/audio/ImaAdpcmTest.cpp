#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/ImaAdpcm.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Pcm = std::vector<std::int16_t>;

// First sample 100 at step index 0, then codes 4, 7, C, 0, F, 3: steps 7, 9, 19, 23, 21, 45 as the
// index climbs and falls.
const Bytes kSmallSteps = {0x64, 0x00, 0x00, 0x00, 0x74, 0x0C, 0x3F};
const Pcm kSmallStepsDecoded = {100, 107, 123, 102, 104, 66, 104};

// Step index 200 counts as 88 (step 32767); codes 7, F, 8, 9 drive the samples into both ends.
const Bytes kClamped = {0x00, 0x7D, 200, 0x00, 0xF7, 0x98};
const Pcm kClampedDecoded = {32000, 32767, -28669, -32764, -32768};

Pcm Joined(Pcm first, const Pcm& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(ImaAdpcm, DecodesBlocksByHand) {
    Bytes twoBlocks = kSmallSteps;
    twoBlocks.insert(twoBlocks.end(), kClamped.begin(), kClamped.end());
    struct Case {
        std::string what;
        Bytes data;
        std::size_t blockBytes;
        Pcm expected;
    };
    const std::vector<Case> cases = {
        {"small steps", kSmallSteps, 7, kSmallStepsDecoded},
        {"clamped index and samples", kClamped, 6, kClampedDecoded},
        {"a last block cut short after its header", twoBlocks, 7, Joined(kSmallStepsDecoded, kClampedDecoded)},
        {"fewer samples wanted than the block holds", kSmallSteps, 7, {100, 107, 123}},
        {"a header alone", {0x00, 0x80, 0x00, 0x00}, 4 + 512, {-32768}},
    };
    for (const Case& c : cases) {
        Pcm decoded(c.expected.size());
        audio::DecodeAdpcm(c.data, c.blockBytes, decoded);
        EXPECT_EQ(decoded, c.expected) << c.what;
    }
}

TEST(ImaAdpcm, ATonePlaysBackCloseToItsSourceFromAQuarterOfTheBytes) {
    // A chord that starts at full strength out of silence part way into the first block, and is
    // not a whole number of blocks long.
    auto wave = [](double hertz, std::size_t i) {
        return std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / 22050.0);
    };
    Pcm tone(3000, 0);
    for (std::size_t i = 400; i < tone.size(); ++i) {
        tone[i] = static_cast<std::int16_t>(std::lround(12000.0 * wave(440.0, i) + 6000.0 * wave(1320.0, i)));
    }
    const Bytes encoded = audio::EncodeAdpcm(tone, 512);
    EXPECT_EQ(encoded.size(), 3u * 512u);

    Pcm decoded(tone.size());
    audio::DecodeAdpcm(encoded, 512, decoded);
    for (std::size_t i = 0; i < 400; ++i) {
        ASSERT_LT(std::abs(decoded[i]), 16) << "the silence before the tone stays quiet, at " << i;
    }
    // The step size needs a few samples to grow to a sudden start; after that the tone follows closely,
    // across the block boundaries too.
    double signal = 0.0;
    double noise = 0.0;
    int worst = 0;
    for (std::size_t i = 410; i < tone.size(); ++i) {
        const int miss = decoded[i] - tone[i];
        signal += static_cast<double>(tone[i]) * tone[i];
        noise += static_cast<double>(miss) * miss;
        worst = std::max(worst, std::abs(miss));
    }
    EXPECT_GT(10.0 * std::log10(signal / noise), 30.0);
    EXPECT_LT(worst, 1000);
}

}  // namespace
