#pragma once

#include <cstdint>
#include <cstring>

namespace engine {

/// A float's bit pattern, and back: how saves keep every float exactly, nan payloads included.
/// (std::bit_cast does the same where the standard library has it.)
inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline float FloatFromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace engine
