#pragma once

// IMA ADPCM for mono sound, 4 bits a sample, in the blocks WAVE files hold (format tag 0x0011).
// A block starts with a 4-byte header, its first sample (16 bits, little-endian) and the step index,
// then packs two samples a byte, the earlier one in the low nibble.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace audio {

inline constexpr std::size_t kAdpcmBlockHeader = 4;

/// Samples a mono block of `blockBytes` bytes (at least the header) holds.
constexpr std::size_t AdpcmSamplesPerBlock(std::size_t blockBytes) { return 1 + 2 * (blockBytes - kAdpcmBlockHeader); }

/// Encodes samples in blocks of `blockBytes` bytes each (more than the header); zero bytes fill up the last.
std::vector<std::uint8_t> EncodeAdpcm(std::span<const std::int16_t> samples, std::size_t blockBytes);

/// Fills `out` from blocks of `blockBytes` bytes, of which the last may stop short after its header;
/// the data holds at least out.size() samples. A step index past the table's end counts as its end.
void DecodeAdpcm(std::span<const std::uint8_t> data, std::size_t blockBytes, std::span<std::int16_t> out);

}  // namespace audio
