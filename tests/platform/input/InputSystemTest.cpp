/*
 * Feeds pointer, key and screen-size events to the input system and checks what a component reads
 * from it. In the pointer tests, events are sent between calls to World::Frame, and a watcher
 * component records one entry per frame, which is compared with a list of expected frames. This
 * shows how long each state lasts and how several events before one frame combine.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

namespace {

using engine::Vector3;

// Records what the pointer and the space key did, as a component sees it in its frame.
class InputWatcher : public engine::Component {
public:
    static constexpr std::string_view TypeName = "InputWatcher";

    // The defaulted comparison covers all fields, the position exactly, so a whole run of frames
    // can be checked with one EXPECT_EQ.
    struct Seen {
        bool down = false;
        bool up = false;
        bool held = false;
        bool space = false;
        Vector3 position;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> frames;

protected:
    // Runs once per World::Frame. The input system must already be in the world, as the result of
    // the lookup is used without a check.
    void OnFrame() override {
        const auto& input = *GetWorld().FindSystem<input::InputSystem>();
        // The values fill Seen by position, so their order must match its fields: down, up, held,
        // space, position.
        frames.push_back({input.PointerWentDown(), input.PointerWentUp(), input.PointerHeld(),
                          input.KeyWentDown("space"), input.PointerPosition()});
    }
};

class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddSystem(input);
        watcher = &world.CreateObject("Watcher").AddComponent<InputWatcher>();
    }
    // The input system is declared after the world and is destroyed first, so it has to leave the
    // world here.
    void TearDown() override { world.RemoveSystem(input); }

    engine::World world;
    input::InputSystem input;
    InputWatcher* watcher = nullptr;
};

TEST_F(InputSystemTest, WentDownAndWentUpLastOneFrameWhileThePositionStays) {
    input.PressPointer({10, 20, 0});
    world.Frame(0.02f);
    world.Frame(0.02f);
    input.MovePointer({30, 40, 0});
    world.Frame(0.02f);
    input.ReleasePointer({50, 60, 0});
    world.Frame(0.02f);
    world.Frame(0.02f);
    // Both events arrive before the next frame, which then reports down and up together but not
    // held, at the place of the release.
    input.PressPointer({1, 2, 0});
    input.ReleasePointer({3, 4, 0});
    world.Frame(0.02f);

    using Seen = InputWatcher::Seen;
    const std::vector<Seen> expected = {
        {true, false, true, false, {10, 20, 0}},
        {false, false, true, false, {10, 20, 0}},
        {false, false, true, false, {30, 40, 0}},
        {false, true, false, false, {50, 60, 0}},
        {false, false, false, false, {50, 60, 0}},
        {true, true, false, false, {3, 4, 0}},  // a tap within one frame is both
    };
    EXPECT_EQ(watcher->frames, expected);
}

TEST_F(InputSystemTest, WhileInputIsHeldElsewhereTapsAndKeysAreIgnoredButAPressBeforeStillEnds) {
    bool adOnScreen = false;
    // The condition is asked again as input arrives rather than read once, so flipping the flag is
    // enough to hold input or let it through.
    input.HoldInputWhile([&] { return adOnScreen; });
    input.PressPointer({1, 1, 0});
    world.Frame(0.02f);
    adOnScreen = true;
    input.ReleasePointer({2, 2, 0});  // the press began before the ad: it ends
    world.Frame(0.02f);
    // The ignored tap leaves no trace: the third expected frame has no flags set and still shows
    // the position {2, 2, 0} of the last accepted release.
    input.PressPointer({3, 3, 0});
    input.ReleasePointer({3, 3, 0});  // a tap on the ad is the ad's
    input.PressKey("space");          // and so is a key
    world.Frame(0.02f);
    adOnScreen = false;
    input.PressPointer({4, 4, 0});
    world.Frame(0.02f);

    using Seen = InputWatcher::Seen;
    const std::vector<Seen> expected = {
        {true, false, true, false, {1, 1, 0}},
        {false, true, false, false, {2, 2, 0}},
        {false, false, false, false, {2, 2, 0}},
        {true, false, true, false, {4, 4, 0}},
    };
    EXPECT_EQ(watcher->frames, expected);
}

TEST_F(InputSystemTest, AKeyWentDownForOneFrameWhateverTheCaseOfItsName) {
    input.PressKey("Space");
    world.Frame(0.02f);
    world.Frame(0.02f);
    ASSERT_EQ(watcher->frames.size(), 2u);
    EXPECT_TRUE(watcher->frames[0].space);
    EXPECT_FALSE(watcher->frames[1].space);

    // The key can be queried right after the press, with no frame in between, and the space key
    // from before no longer counts.
    input.PressKey("escape");
    EXPECT_TRUE(input.KeyWentDown("ESCAPE"));
    EXPECT_FALSE(input.KeyWentDown("space"));
}

TEST_F(InputSystemTest, TheScreenIsAPortraitPhoneUntilToldAndNeverEmpty) {
    EXPECT_EQ(input.ScreenWidth(), 1080);
    EXPECT_EQ(input.ScreenHeight(), 1920);
    input.SetScreenSize(1920, 1080);
    EXPECT_EQ(input.ScreenWidth(), 1920);
    EXPECT_EQ(input.ScreenHeight(), 1080);
    // Width and height are each raised to at least 1, for zero and negative sizes alike, so a
    // ratio of the two never divides by zero.
    input.SetScreenSize(0, -5);
    EXPECT_EQ(input.ScreenWidth(), 1);
    EXPECT_EQ(input.ScreenHeight(), 1);
}

}  // namespace
