/*
 * Packs 16-bit samples into IMA ADPCM blocks and unpacks them. Each block opens with its first
 * sample in full and a step index, then holds one 4-bit code for each further sample, so it
 * decodes without its neighbours. Encoder and decoder both step a Predictor through Apply, so the
 * encoder measures every difference from what the decoder will have rebuilt and rounding errors do
 * not pile up.
 */
#include "platform/audio/ImaAdpcm.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/engine/Assert.h"

namespace audio {

namespace {

constexpr std::array<int, 89> kSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr std::array<int, 8> kIndexShift = {-1, -1, -1, -1, 2, 4, 6, 8};

constexpr int kLastIndex = static_cast<int>(kSteps.size()) - 1;

// Holds the last rebuilt sample, kept to the 16-bit range, and an index that must stay within
// kSteps.
struct Predictor {
    int sample = 0;
    int index = 0;
};

/// Steps the predictor by one 4-bit code: the decoder's whole work, and what the encoder tracks.
std::int16_t Apply(Predictor& p, unsigned code) {
    const int step = kSteps[static_cast<std::size_t>(p.index)];
    // The eighth of a step is added for every code, which puts the result near the middle of the
    // range the code covers. With step 7, code 6 gives 0 + 7 + 3 = 10 and code 14 gives -10.
    int delta = step >> 3;
    if ((code & 4u) != 0) delta += step;
    if ((code & 2u) != 0) delta += step >> 1;
    if ((code & 1u) != 0) delta += step >> 2;
    p.sample = std::clamp(p.sample + ((code & 8u) != 0 ? -delta : delta), -32768, 32767);
    // Codes with a low part of 0 to 3 shrink the next step and 4 to 7 enlarge it, so the step
    // follows the signal's loudness.
    p.index = std::clamp(p.index + kIndexShift[code & 7u], 0, kLastIndex);
    return static_cast<std::int16_t>(p.sample);
}

/// The largest code whose step does not pass the sample, bit by bit.
unsigned Choose(const Predictor& p, int sample) {
    int difference = sample - p.sample;
    unsigned code = 0;
    if (difference < 0) {
        code = 8;
        difference = -difference;
    }
    int step = kSteps[static_cast<std::size_t>(p.index)];
    // Bits 4, 2 and 1 stand for the step, its half and its quarter. With step 7 and a difference
    // of 6, the 7 does not fit but 3 and 1 do, giving code 3.
    for (unsigned bit = 4; bit != 0; bit >>= 1, step >>= 1) {
        if (difference >= step) {
            code |= bit;
            difference -= step;
        }
    }
    return code;
}

/// Encodes one block from a chosen step index; returns the squared error of what a decoder makes of it.
std::int64_t EncodeBlock(std::span<const std::int16_t> in, int index, std::span<std::uint8_t> out) {
    // The codes are ORed in below, so a buffer reused from an earlier try must be cleared first.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    const auto first = static_cast<std::uint16_t>(in[0]);
    out[0] = static_cast<std::uint8_t>(first & 0xFFu);
    out[1] = static_cast<std::uint8_t>(first >> 8);
    out[2] = static_cast<std::uint8_t>(index);
    Predictor p{in[0], index};
    std::int64_t error = 0;
    for (std::size_t i = 1; i < in.size(); ++i) {
        // Bit by bit the code falls short of the sample; one step larger can land nearer.
        const unsigned below = Choose(p, in[i]);
        Predictor next = p;
        unsigned best = below;
        int nearest = std::abs(Apply(next, below) - in[i]);
        // A low part of 7 has no larger neighbour: adding 1 would run into the sign bit or past
        // four bits. Otherwise the next code may win: for a difference of 6 at step 7, code 3
        // rebuilds 4 but code 4 rebuilds 7.
        if ((below & 7u) != 7u) {
            Predictor tried = p;
            const int miss = std::abs(Apply(tried, below + 1) - in[i]);
            if (miss < nearest) {
                nearest = miss;
                best = below + 1;
                next = tried;
            }
        }
        p = next;
        // Widened before multiplying, since a miss can be large enough for its square to overflow
        // an int.
        error += static_cast<std::int64_t>(nearest) * nearest;
        // Two codes share a byte, low half first: samples 1 and 2 go to the first byte after the
        // header, 3 and 4 to the next.
        out[kAdpcmBlockHeader + (i - 1) / 2] |= static_cast<std::uint8_t>(i % 2 == 1 ? best : best << 4);
    }
    return error;
}

}  // namespace

std::vector<std::uint8_t> EncodeAdpcm(std::span<const std::int16_t> samples, std::size_t blockBytes) {
    MICROWAVE_ASSERT(blockBytes > kAdpcmBlockHeader);
    const std::size_t perBlock = AdpcmSamplesPerBlock(blockBytes);
    // Rounds up, so leftover samples get a full-sized block whose unused codes stay zero; no
    // samples give no bytes.
    const std::size_t blocks = (samples.size() + perBlock - 1) / perBlock;
    std::vector<std::uint8_t> bytes(blocks * blockBytes, 0);
    std::vector<std::uint8_t> tried(blockBytes);
    for (std::size_t block = 0; block < blocks; ++block) {
        const auto in = samples.subspan(block * perBlock, std::min(perBlock, samples.size() - block * perBlock));
        const std::span<std::uint8_t> out(bytes.data() + block * blockBytes, blockBytes);
        // The header sets the step size freely, so each block starts from whichever suits it best: a
        // click after silence needs a big step at once, which adapting up from a small one would smear.
        std::int64_t best = EncodeBlock(in, 0, out);
        // Stops early once a block is rebuilt exactly. Equal errors keep the lower index.
        for (int index = 1; index <= kLastIndex && best > 0; ++index) {
            const std::int64_t error = EncodeBlock(in, index, tried);
            if (error < best) {
                best = error;
                std::copy(tried.begin(), tried.end(), out.begin());
            }
        }
    }
    return bytes;
}

void DecodeAdpcm(std::span<const std::uint8_t> data, std::size_t blockBytes, std::span<std::int16_t> out) {
    MICROWAVE_ASSERT(blockBytes > kAdpcmBlockHeader);
    const std::size_t perBlock = AdpcmSamplesPerBlock(blockBytes);
    // The size of out decides how much is decoded, so data must hold enough blocks to fill it.
    for (std::size_t block = 0; block * perBlock < out.size(); ++block) {
        const auto in = data.subspan(block * blockBytes, std::min(blockBytes, data.size() - block * blockBytes));
        // Limits the last block to the samples still wanted, which keeps its padding codes out of
        // the result.
        const std::size_t count = std::min(out.size() - block * perBlock, AdpcmSamplesPerBlock(in.size()));
        MICROWAVE_ASSERT(in.size() >= kAdpcmBlockHeader && count > 0);
        std::int16_t* samples = out.data() + block * perBlock;
        Predictor p;
        p.sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(in[0] | in[1] << 8u));
        // The stored byte can be as high as 255, which would read past the end of kSteps.
        p.index = std::min(static_cast<int>(in[2]), kLastIndex);
        samples[0] = static_cast<std::int16_t>(p.sample);
        for (std::size_t i = 1; i < count; ++i) {
            const std::uint8_t byte = in[kAdpcmBlockHeader + (i - 1) / 2];
            samples[i] = Apply(p, i % 2 == 1 ? byte & 0x0Fu : static_cast<unsigned>(byte >> 4));
        }
    }
}

}  // namespace audio
