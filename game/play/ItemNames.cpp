/*
 * Looks up display names by item number and checks that the configured list covers every item.
 */
#include "game/play/ItemNames.h"

#include "game/state/GameProgress.h"

namespace game {

void ItemNames::Describe(engine::TypeBuilder<ItemNames>& type) {
    type.Field("names", &ItemNames::names).Validation(&ItemNames::Validate);
}

// Negative numbers are ruled out before the cast to an unsigned index; a number past the end gives
// an empty string too.
std::string ItemNames::Of(int item) const {
    return item >= 0 && static_cast<std::size_t>(item) < names.size() ? names[static_cast<std::size_t>(item)] : "";
}

engine::Problem ItemNames::Validate() const {
    // Longer lists are refused as well as shorter ones.
    if (names.size() != static_cast<std::size_t>(GameProgress::kItemCount)) {
        return "field \"names\": must name each of the " + std::to_string(GameProgress::kItemCount) + " items, got " +
               std::to_string(names.size());
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            return "field \"names\": item " + std::to_string(i) + " has an empty name";
        }
    }
    return std::nullopt;
}

}  // namespace game
