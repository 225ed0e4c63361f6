/*
 * Treats a negative index as "no entry", both when reading an entry and when checking an index.
 */
#include "game/text/TextEntries.h"

#include "game/text/Language.h"

namespace game {

std::string EntryOrNothing(std::int32_t index) { return index < 0 ? std::string() : Language::GetString(index); }

engine::Problem CheckEntryOrNothing(std::int32_t index, std::string_view field) {
    // Only the upper end is tested: -1 and 67 pass, 68 is the first index refused.
    if (index < Language::kEntryCount) return std::nullopt;
    return "field \"" + std::string(field) + "\": " + std::to_string(index) +
           " is not an entry of the text table (0 to " + std::to_string(Language::kEntryCount - 1) +
           ", or negative for none)";
}

}  // namespace game
