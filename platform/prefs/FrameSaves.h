#pragma once

#include "platform/engine/WorldSystem.h"
#include "platform/prefs/MapPreferenceStore.h"

namespace prefs {

/// Holds a store's saves while a frame runs, so everything one frame changes is written once, when
/// the frame is over. Saves outside frames (start-up, shutdown, tools) still write at once.
class FrameSaves final : public engine::WorldSystem {
public:
    explicit FrameSaves(MapPreferenceStore& store) : store_(store) {}

    void OpenFrame(engine::World&) override { store_.HoldSaves(); }
    void CloseFrame(engine::World&) override { store_.ReleaseSaves(); }

private:
    MapPreferenceStore& store_;
};

}  // namespace prefs
