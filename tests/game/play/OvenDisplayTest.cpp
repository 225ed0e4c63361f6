/*
 * Checks the oven's clock first as plain functions, from seconds to text and from characters to
 * segments, and then as an object in the play scene during a run. The scene test counts lit
 * segments, so it depends on the shapes pinned by the function tests. The display gets one more
 * step after each awaited moment before it is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/play/OvenDisplay.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/play/PlayScene.h"

namespace play_testing {
namespace {

using game::OvenDisplay;

struct CountdownCase {
    float secondsLeft;
    const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.secondsLeft << " s left"; }

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, RoundsTheSecondsLeftUp) {
    EXPECT_EQ(OvenDisplay::Countdown(GetParam().secondsLeft), GetParam().shown);
}

// 0.02 s still shows 0:01, so 0:00 means that nothing is left; time below zero stays at 0:00.
INSTANTIATE_TEST_SUITE_P(Times, Countdown,
                         ::testing::Values(CountdownCase{13.5f, "0:14"}, CountdownCase{13.0f, "0:13"},
                                           CountdownCase{10.01f, "0:11"}, CountdownCase{0.02f, "0:01"},
                                           CountdownCase{0.0f, "0:00"}, CountdownCase{-2.0f, "0:00"},
                                           CountdownCase{75.0f, "1:15"}));

struct CycleCase {
    float elapsed;
    bool microwaving;
    // Elapsed is 0 at rest both before and after a run; this flag tells 0:14 from End.
    bool ranBefore;
    const char* shown;
};

void PrintTo(const CycleCase& c, std::ostream* out) {
    *out << "at " << c.elapsed << (c.microwaving ? " running" : " at rest") << (c.ranBefore ? " after a run" : "");
}

class CycleText : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycleText, FollowsTheCycle) {
    const CycleCase& c = GetParam();
    EXPECT_EQ(OvenDisplay::TextAt(c.elapsed, c.microwaving, c.ranBefore), c.shown);
}

// The count starts from 13.5 s: 0.6 s into the run 12.9 s are left, shown as 0:13. At 13.5 s the
// text is End and not 0:00.
INSTANTIATE_TEST_SUITE_P(Cycle, CycleText,
                         ::testing::Values(CycleCase{0.0f, false, false, "0:14"}, CycleCase{0.0f, true, false, "0:14"},
                                           CycleCase{0.6f, true, false, "0:13"}, CycleCase{3.0f, true, false, "0:11"},
                                           CycleCase{13.45f, true, false, "0:01"}, CycleCase{13.5f, true, false, "End"},
                                           CycleCase{17.0f, true, false, "End"}, CycleCase{0.0f, false, true, "End"}));

TEST(OvenDisplaySegments, LightTheirSevenSegmentShapes) {
    // Bits 0 to 6 are segments a (top) to g (middle).
    EXPECT_EQ(OvenDisplay::Segments('0'), 0b0111111);
    EXPECT_EQ(OvenDisplay::Segments('1'), 0b0000110);
    EXPECT_EQ(OvenDisplay::Segments('4'), 0b1100110);
    EXPECT_EQ(OvenDisplay::Segments('8'), 0b1111111);
    // Segments a, d, e, f and g; with the three of n and the five of d, these are the 5 + 3 + 5
    // counted below.
    EXPECT_EQ(OvenDisplay::Segments('E'), 0b1111001);
    EXPECT_EQ(OvenDisplay::Segments('n'), 0b1010100);
    EXPECT_EQ(OvenDisplay::Segments('d'), 0b1011110);
    EXPECT_EQ(OvenDisplay::Segments(' '), 0);
}

class OvenDisplayTest : public PlayScene {
protected:
    const OvenDisplay& Display() { return On<OvenDisplay>("Display"); }
    int LitSegments() {
        int lit = 0;
        const engine::GameObject& display = test.Find("Display");
        for (std::size_t i = 0; i < display.ChildCount(); ++i) lit += display.Child(i).ActiveSelf() ? 1 : 0;
        return lit;
    }
    bool Glowing() { return On<render::MeshRenderer>("Glow").Enabled(); }
};

TEST_F(OvenDisplayTest, CountsTheRunDownAndGlowsWhileTheOvenIsOn) {
    NewPlayer(10.0f);
    Open();
    ASSERT_EQ(test.Find("Display").ChildCount(), 3u * 7u + 2u) << "three digits and a colon";
    EXPECT_EQ(Display().Shown(), "0:14");
    // Six segments for 0, two for 1, four for 4 and the two dots of the colon.
    EXPECT_EQ(LitSegments(), 6 + 2 + 4 + 2);
    EXPECT_FALSE(Glowing());

    StartOven();
    test.Step();
    EXPECT_EQ(Display().Shown(), "0:14");
    EXPECT_TRUE(Glowing());
    while (Master().Elapsed() < 1.0f) test.Step();
    test.Step();
    EXPECT_EQ(Display().Shown(), "0:13");
    EXPECT_EQ(LitSegments(), 6 + 2 + 5 + 2);

    while (Shining("RunLight")) test.Step();
    test.Step();
    EXPECT_EQ(Display().Shown(), "End");
    EXPECT_EQ(LitSegments(), 5 + 3 + 5) << "no colon in a word";
    EXPECT_FALSE(Glowing());
    RunCycleToEnd();
    // Elapsed is 0 again by now, so it is the finished run that keeps End on display.
    test.Step();
    EXPECT_EQ(Display().Shown(), "End") << "until the next run";
}

}  // namespace
}  // namespace play_testing
