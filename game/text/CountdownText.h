#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Clock.h"

namespace game {

/// The largest part a countdown shows; it is not folded into a larger unit.
enum class CountdownLead { Minutes, Hours };

/// A countdown as its parts joined by the text table's clock separator, between a prefix and a
/// postfix entry (-1 leaves one out): 29:05 or, led by hours, 5:7:09. Only the seconds are padded;
/// every part is truncated, never rounded up.
std::string FormatCountdown(engine::Ticks ticksLeft, CountdownLead lead, std::int32_t prefixStringIndex,
                            std::int32_t postfixStringIndex);

}  // namespace game
