#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The whole text as a decimal number ("12", "-0.5", ".25", "1e-3"), read the same whatever the
/// locale; nothing when anything else is in it (spaces, a sign of +, hex, inf or nan) or it is out
/// of a double's range.
std::optional<double> ParseDecimal(std::string_view text);
/// The shortest plain decimal (no exponent, no group separators) that reads back as the same float:
/// 13000, 12.5, 0.1.
std::string FormatPlain(float value);

}  // namespace engine
