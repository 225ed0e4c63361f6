/*
 * Reads and writes plain integers in the current preference store, with flags kept as integers.
 */
#include "game/state/SavedFlag.h"

#include "platform/prefs/CurrentPreferences.h"

namespace game::saved {

// The fallback is turned into 1 or 0 first, so a missing key passes through the same comparison.
bool ReadFlag(std::string_view key, bool absent) { return prefs::CurrentStore().GetInt(key, absent ? 1 : 0) == 1; }

void WriteFlag(std::string_view key, bool value) { WriteInt(key, value ? 1 : 0); }

std::int32_t ReadInt(std::string_view key, std::int32_t absent) { return prefs::CurrentStore().GetInt(key, absent); }

void WriteInt(std::string_view key, std::int32_t value) {
    prefs::PreferenceStore& store = prefs::CurrentStore();
    store.SetInt(key, value);
    store.Save();
}

}  // namespace game::saved
