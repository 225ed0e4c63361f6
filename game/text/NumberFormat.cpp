#include "game/text/NumberFormat.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

// Magnitude without overflow, also for the most negative value.
std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

}  // namespace

std::string FormatN0(std::int64_t value) {
    const std::string digits = std::to_string(Magnitude(value));
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string FormatN0(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    // Past the range of a 64-bit count no amount of this game can go; hold it at the ends.
    constexpr double kLimit = 9.2e18;
    if (value >= kLimit) {
        return FormatN0(std::numeric_limits<std::int64_t>::max());
    }
    if (value <= -kLimit) {
        return FormatN0(std::numeric_limits<std::int64_t>::min());
    }
    return FormatN0(static_cast<std::int64_t>(std::llround(value)));
}

std::string FormatD2(std::int64_t value) {
    std::string digits = std::to_string(Magnitude(value));
    if (digits.size() < 2) {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

}  // namespace game
