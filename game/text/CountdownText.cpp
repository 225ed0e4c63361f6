/*
 * Builds the countdown text from whole-number divisions of the ticks left, with its separator and
 * optional prefix and postfix taken from the text table.
 */
#include "game/text/CountdownText.h"

#include "game/text/Language.h"
#include "game/text/NumberFormat.h"
#include "game/text/TextEntries.h"

namespace game {

namespace {

// Text-table entry between the clock's parts.
constexpr int kClockSeparatorIndex = 25;

}  // namespace

std::string FormatCountdown(engine::Ticks ticksLeft, CountdownLead lead, std::int32_t prefixStringIndex,
                            std::int32_t postfixStringIndex) {
    const std::string separator = Language::GetString(kClockSeparatorIndex);
    std::string text = EntryOrNothing(prefixStringIndex);
    if (lead == CountdownLead::Hours) {
        // Each division drops the remainder and % 60 removes what the larger part already shows:
        // 18,429 seconds are 5 hours, 307 % 60 = 7 minutes and 9 seconds, so 5:7:09.
        text += FormatN0(ticksLeft / engine::kTicksPerHour) + separator +
                FormatN0((ticksLeft / engine::kTicksPerMinute) % 60);
    } else {
        text += FormatN0(ticksLeft / engine::kTicksPerMinute);
    }
    return text + separator + FormatD2((ticksLeft / engine::kTicksPerSecond) % 60) + EntryOrNothing(postfixStringIndex);
}

}  // namespace game
