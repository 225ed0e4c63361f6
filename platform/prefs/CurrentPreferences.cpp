#include "platform/prefs/CurrentPreferences.h"

#include "platform/prefs/MapPreferenceStore.h"

namespace prefs {

namespace {

PreferenceStore*& Current() {
    static MemoryPreferenceStore fallback;
    static PreferenceStore* current = &fallback;
    return current;
}

}  // namespace

PreferenceStore& CurrentStore() { return *Current(); }

ScopedPreferenceStore::ScopedPreferenceStore(PreferenceStore& store) : previous_(Current()) { Current() = &store; }

ScopedPreferenceStore::~ScopedPreferenceStore() { Current() = previous_; }

}  // namespace prefs
