#pragma once

#include "platform/engine/Service.h"
#include "platform/prefs/PreferenceStore.h"

namespace prefs {

/// The process-wide store the game's saved state lives in. Until an executable installs its file
/// store, an in-memory one that is lost at exit.
PreferenceStore& CurrentStore();

/// Makes a store the current one for its lifetime; restores the previous one after.
using ScopedPreferenceStore = engine::ScopedService<PreferenceStore>;

}  // namespace prefs
