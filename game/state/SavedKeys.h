/*
 * Holds the names under which progress, settings and one-time flags are saved. Guarded values take
 * three keys each, for value, seed and hash, which the families in GuardedValue.h tie together;
 * the others stand alone. Changing a spelling cuts the game off from what is already saved under
 * the old one, which then reads as missing.
 */
#pragma once

#include <string>
#include <string_view>

// Every key of the preference store, spelled exactly as saved games hold them. The daily-reward
// family mixes the prefixes "dcrm" and "drcm"; saved games depend on that spelling.
namespace game::keys {

// These three belong together as one guarded value: the seed and hash keys are useless without the
// value they were made for.
inline constexpr std::string_view kMoney = "money";
inline constexpr std::string_view kMoneySeed = "moneyseed";
inline constexpr std::string_view kMoneyHash = "moneyhash";
inline constexpr std::string_view kCumulativeMoney = "cmoney";
inline constexpr std::string_view kCumulativeMoneySeed = "cmoneyseed";
inline constexpr std::string_view kCumulativeMoneyHash = "cmoneyhash";
inline constexpr std::string_view kCapacity = "capa";
inline constexpr std::string_view kCapacitySeed = "capaseed";
inline constexpr std::string_view kCapacityHash = "capahash";
inline constexpr std::string_view kFireCapacity = "fcapa";
inline constexpr std::string_view kFireCapacitySeed = "fcapaseed";
inline constexpr std::string_view kFireCapacityHash = "fcapahash";
// Not a key by itself: UnlockedKey(3) gives "microu3", so each item has its own entry.
inline constexpr std::string_view kUnlockedPrefix = "microu";
inline constexpr std::string_view kIntroCutscenePlayed = "introcutsceneplayed";
inline constexpr std::string_view kDisclaimerShown = "disclaimershown";
inline constexpr std::string_view kCutsceneLevel = "cutscenelevel";
inline constexpr std::string_view kCompletedCutsceneLevel = "completedcutscenelevel";
// Here the seed key is the hash key plus "s", unlike the money keys, which end in "seed" and
// "hash".
inline constexpr std::string_view kEnergy = "en";
inline constexpr std::string_view kEnergySeed = "enhs";
inline constexpr std::string_view kEnergyHash = "enh";
// The tick families save all three of their keys as decimal text, not as integers.
inline constexpr std::string_view kEnergyTimestamp = "ent";
inline constexpr std::string_view kEnergyTimestampSeed = "enths";
inline constexpr std::string_view kEnergyTimestampHash = "enth";
inline constexpr std::string_view kRewardDays = "dcrm_d";
inline constexpr std::string_view kRewardDaysSeed = "drcm_ds";
inline constexpr std::string_view kRewardDaysHash = "dcrm_dh";
// Only the value key starts with "dcrm" here, while the day count above has "drcm" on its seed
// alone, so neither set can be derived from the other.
inline constexpr std::string_view kRewardSlotStart = "dcrm_lst";
inline constexpr std::string_view kRewardSlotStartSeed = "drcm_lsts";
inline constexpr std::string_view kRewardSlotStartHash = "drcm_lsth";
inline constexpr std::string_view kStoryLane = "sl";
inline constexpr std::string_view kStoryLaneSeed = "sls";
inline constexpr std::string_view kStoryLaneHash = "slh";
inline constexpr std::string_view kSpecialItemLevel = "specialitemlevel";
inline constexpr std::string_view kCompletedSpecialItemLevel = "completedspecialitemlevel";
inline constexpr std::string_view kSfxOn = "SFXOn";
inline constexpr std::string_view kBgmOn = "BGMOn";
inline constexpr std::string_view kConsent = "eucookieconsent";
inline constexpr std::string_view kHasAskedRating = "HasAskedRating";
inline constexpr std::string_view kPostGameDeletable = "postgamedeletable";
inline constexpr std::string_view kSwipeGuide = "swipeGuide";
inline constexpr std::string_view kTapGuide = "tapGuide";
inline constexpr std::string_view kSpeedButton = "speedbutton";

/// "microu" followed by the item index in decimal.
inline std::string UnlockedKey(int itemIndex) { return std::string(kUnlockedPrefix) + std::to_string(itemIndex); }

}  // namespace game::keys
