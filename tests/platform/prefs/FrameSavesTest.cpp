/*
 * Checks when a preference store really writes, as counted by SaveCount. A Save with nothing
 * changed since the last one returns true without writing, and saves asked for under a hold wait
 * until the outermost hold ends. The last test applies this to a game loop: FrameSaves and a
 * system that saves twice a frame run in one World, and a second store reads the file back after
 * each frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/FrameSaves.h"
#include "platform/prefs/MapPreferenceStore.h"
#include "platform/prefs/SaveSlot.h"
#include "tests/support/TempFolder.h"

namespace {

using prefs::MemoryPreferenceStore;

TEST(SaveCoalescing, AValueWrittenUnchangedIsNotSavedAgain) {
    struct Case {
        const char* what;
        std::function<void(MemoryPreferenceStore&)> write;
        bool saves;
    };
    // What counts is whether a call changed the store at that moment, not whether the outcome
    // differs from the last save: setting i to 5 and back to 1 still writes. Zero and minus zero
    // must count as different although -0.0f == 0.0f holds, so a plain float comparison would not
    // do.
    const std::vector<Case> cases = {
        {"the same integer", [](MemoryPreferenceStore& s) { s.SetInt("i", 1); }, false},
        {"another integer", [](MemoryPreferenceStore& s) { s.SetInt("i", 2); }, true},
        {"the same float", [](MemoryPreferenceStore& s) { s.SetFloat("f", 0.5f); }, false},
        {"minus zero for zero", [](MemoryPreferenceStore& s) { s.SetFloat("zero", -0.0f); }, true},
        {"the same string", [](MemoryPreferenceStore& s) { s.SetString("s", "text"); }, false},
        {"the integer's value as a float", [](MemoryPreferenceStore& s) { s.SetFloat("i", 1.0f); }, true},
        {"a new key", [](MemoryPreferenceStore& s) { s.SetInt("new", 0); }, true},
        {"a delete of an absent key", [](MemoryPreferenceStore& s) { s.DeleteKey("absent"); }, false},
        {"a delete", [](MemoryPreferenceStore& s) { s.DeleteKey("s"); }, true},
        {"a set back to what was saved",
         [](MemoryPreferenceStore& s) {
             s.SetInt("i", 5);
             s.SetInt("i", 1);
         },
         true},
        {"nothing", [](MemoryPreferenceStore&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh store with one counted save, so one that writes ends at 2 and one
        // that does not stays at 1.
        MemoryPreferenceStore store;
        store.SetInt("i", 1);
        store.SetFloat("f", 0.5f);
        store.SetFloat("zero", 0.0f);
        store.SetString("s", "text");
        ASSERT_TRUE(store.Save());
        ASSERT_EQ(store.SaveCount(), 1);
        c.write(store);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.SaveCount(), c.saves ? 2 : 1);
    }
    MemoryPreferenceStore empty;
    empty.DeleteAll();
    EXPECT_TRUE(empty.Save());
    EXPECT_EQ(empty.SaveCount(), 0);
}

TEST(SaveCoalescing, HeldSavesWriteOnceWhenTheLastHoldEnds) {
    MemoryPreferenceStore store;
    store.HoldSaves();
    store.HoldSaves();
    // Save returns true under a hold although nothing has been written yet; the three requests
    // later become one write.
    for (int i = 0; i < 3; ++i) {
        store.SetInt("k", i);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(store.ReleaseSaves());
    EXPECT_EQ(store.SaveCount(), 0) << "an inner hold ended";
    EXPECT_TRUE(store.ReleaseSaves());
    EXPECT_EQ(store.SaveCount(), 1);

    // A change nobody asked to save stays in memory, held or not.
    store.HoldSaves();
    store.SetInt("k", 9);
    store.ReleaseSaves();
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 2);
}

/// Writes and saves a value at two points of every frame.
class TwoSavesAFrame final : public engine::WorldSystem {
public:
    explicit TwoSavesAFrame(prefs::PreferenceStore& store) : store_(store) {}
    void BeginFrame(engine::World& world) override { Write("begin", world); }
    void EndFrame(engine::World& world) override { Write("end", world); }

private:
    void Write(const char* key, engine::World& world) {
        // The frame number differs from frame to frame, so both keys change each time and no save
        // is skipped as unchanged.
        store_.SetInt(key, static_cast<int>(world.Time().frameCount));
        store_.Save();
    }
    prefs::PreferenceStore& store_;
};

TEST(SaveCoalescing, AFramesChangesMakeOneWriteAtItsEndAndWritesOutsideFramesGoAtOnce) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "prefs.txt";
    prefs::FilePreferenceStore store(file);
    prefs::FrameSaves frameSaves(store);
    TwoSavesAFrame writer(store);
    {
        // Both systems are declared before the world and removed before it ends, so they outlive
        // its use of them.
        engine::World world;
        world.AddSystem(frameSaves);
        world.AddSystem(writer);
        for (int frame = 1; frame <= 3; ++frame) {
            world.Frame(0.02f);
            // Two Save calls but one write, and the file must also hold the value set in EndFrame.
            // The hold therefore has to last past the writer's own EndFrame.
            EXPECT_EQ(store.SaveCount(), frame);
            // Once the frame is over, all it changed is on disk.
            const prefs::FilePreferenceStore reloaded(file);
            EXPECT_EQ(reloaded.GetInt("begin"), frame);
            EXPECT_EQ(reloaded.GetInt("end"), frame);
        }
        world.RemoveSystem(writer);
        world.Frame(0.02f);
        EXPECT_EQ(store.SaveCount(), 3) << "a frame that saves nothing writes nothing";
        world.RemoveSystem(frameSaves);
    }
    // With FrameSaves removed no hold is left, so this save has to reach the disk at once.
    store.SetInt("at exit", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 4);
    EXPECT_EQ(prefs::FilePreferenceStore(file).GetInt("at exit"), 1);
    // Nothing changed: the slots keep the save they hold.
    const std::string before =
        testing_support::ReadFile(file) + testing_support::ReadFile(prefs::FilePreferenceStore::SpareFile(file));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 4);
    // Both slots are compared because a needless write would go into the older one and leave the
    // newest as it was.
    EXPECT_EQ(testing_support::ReadFile(file) + testing_support::ReadFile(prefs::FilePreferenceStore::SpareFile(file)),
              before);
}

}  // namespace
