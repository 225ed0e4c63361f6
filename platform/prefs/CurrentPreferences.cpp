/*
 * Returns the installed preference store, or an in-memory fallback created on first call.
 */
#include "platform/prefs/CurrentPreferences.h"

#include "platform/prefs/MapPreferenceStore.h"

namespace prefs {

PreferenceStore& CurrentStore() {
    static MemoryPreferenceStore fallback;
    return engine::InstalledOr<PreferenceStore>(fallback);
}

}  // namespace prefs
