#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace game {

/// "n0": a whole number with a comma between groups of three digits, as 13,000 or -1,234.
std::string FormatN0(std::int64_t value);
/// "n0" of an amount with a fraction: rounded to a whole number, halves away from zero (4850.5
/// reads 4,851); a value that rounds to zero reads 0, never -0.
std::string FormatN0(double value);

/// "d2": at least two digits, as 05 or 123; a negative value keeps its sign in front (-05).
std::string FormatD2(std::int64_t value);

// Every integer and floating-point type picks its overload without a cast at the call.
template <std::integral T>
std::string FormatN0(T value) {
    return FormatN0(static_cast<std::int64_t>(value));
}
template <std::floating_point T>
std::string FormatN0(T value) {
    return FormatN0(static_cast<double>(value));
}
template <std::integral T>
std::string FormatD2(T value) {
    return FormatD2(static_cast<std::int64_t>(value));
}

}  // namespace game
