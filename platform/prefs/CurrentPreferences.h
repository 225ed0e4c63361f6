#pragma once

#include "platform/prefs/PreferenceStore.h"

namespace prefs {

/// The process-wide store the game's saved state lives in. Until an executable installs its file
/// store, an in-memory one that is lost at exit.
PreferenceStore& CurrentStore();

/// Makes a store the current one for its lifetime; restores the previous one after.
class ScopedPreferenceStore {
public:
    explicit ScopedPreferenceStore(PreferenceStore& store);
    ~ScopedPreferenceStore();
    ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
    ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

private:
    PreferenceStore* previous_;
};

}  // namespace prefs
