/*
 * Hands out the installed store, or one fallback shared by all callers until then.
 */
#include "platform/prefs/CurrentPreferences.h"

#include "platform/prefs/MapPreferenceStore.h"

namespace prefs {

PreferenceStore& CurrentStore() {
    static MemoryPreferenceStore fallback;
    return engine::Service<PreferenceStore>::GetOr(fallback);
}

}  // namespace prefs
