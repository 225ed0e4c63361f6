/*
 * Checks the effects that animate colours, scales and button state, frame by frame and mostly at
 * game speeds 1 and 2. Objects are built dormant, given their widget and effect, and then
 * activated, so the first hooks see the final setup. Many expectations rest on default field
 * values, so changing a default in an effect can break a test here. The frame counts also pin down
 * whether an effect shows the time before or after the current frame, and what happens when it is
 * enabled a second time.
 */
#include <gtest/gtest.h>

#include "game/effects/ButtonInteractableDelay.h"
#include "game/effects/ColorFlash.h"
#include "game/effects/ExpandShrink2D.h"
#include "game/effects/ImageEffectColorShift.h"
#include "game/effects/ImageEffectFadeInFadeOut.h"
#include "game/effects/LinearGrowEffect.h"
#include "game/effects/TextEffectColorBlink.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/effects/EffectsFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// A frame length that sums without rounding, so timings land on exact frames.
constexpr float kFrame = 1.0f / 32.0f;

// For blended colours, where rounding matters. Colours that an effect must set exactly are
// compared with EXPECT_EQ instead.
void ExpectColorNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

void ExpectScaleNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class UiEffects : public effects_test::AtGameSpeed {
protected:
    // Puts a flash of type Effect on a widget of type Widget, enables it once the object has run a
    // while, and checks the flash from its first frame to its end.
    template <class Effect, class Widget>
    void CheckFlash(Color flash, Color end) {
        GameObject& object = Dormant("Label");
        Widget& widget = object.AddComponent<Widget>();
        // Blue differs from the flash and end colours that the tests pass in, so both an early
        // change and a return to the old colour would be noticed.
        widget.color = {0, 0, 1, 1};
        Effect& effect = object.AddComponent<Effect>();
        effect.SetEnabled(false);
        object.SetActive(true);
        Frames(3, kFrame);
        EXPECT_EQ(widget.color, (Color{0, 0, 1, 1})) << "nothing before it is enabled";

        // The second round starts from the end colour and must look the same, which shows that
        // enabling restarts the flash from zero.
        for (int round = 0; round < 2; ++round) {
            effect.SetEnabled(true);
            Frames(1, kFrame);
            EXPECT_EQ(widget.color, flash) << "the first frame shows the flash colour exactly";
            // 0.3 s is over after 10 frames of 1/32 s; the 10th still shows the fade.
            Frames(9, kFrame);
            EXPECT_TRUE(effect.Enabled());
            // Nine frames are 0.28125 s, so the blend stands at 0.28125 / 0.3 = 0.9375 of the way
            // to the end colour.
            ExpectColorNear(widget.color, engine::Lerp(flash, end, 9.0f * kFrame / 0.3f));
            Frames(1, kFrame);
            EXPECT_EQ(widget.color, end) << "ends on the fixed colour, not the one it had before";
            EXPECT_FALSE(effect.Enabled());
        }
    }
};

INSTANTIATE_TEST_SUITE_P(GameSpeeds, UiEffects, ::testing::Values(1.0f, 2.0f), effects_test::SpeedName);

TEST_P(UiEffects, ColorFlashesShowTheFlashColourThenFadeToTheirEndAndDisable) {
    const float grey = 244.0f / 255.0f;
    // The colours are the effects' own defaults, as CheckFlash never sets them. The Image's end is
    // a light grey and the Text's is white.
    CheckFlash<game::ButtonEffectLocked, ui::Image>({1, 0, 0, 1}, {grey, grey, grey, 1});
    CheckFlash<game::TextEffectNotEnough, ui::Text>({1, 0, 0, 1}, {1, 1, 1, 1});
}

TEST_P(UiEffects, ExpandShrinkPulsesOncePerEnableAndLeavesZAlone) {
    GameObject& button = Dormant("Button");
    // The odd z value would reveal a pulse that scales all three axes.
    button.GetTransform().SetLocalScale({1, 1, 0.7f});
    auto& pulse = button.AddComponent<game::ButtonEffectExpandShrink2D>();
    pulse.SetEnabled(false);
    button.SetActive(true);

    for (int round = 0; round < 2; ++round) {
        pulse.SetEnabled(true);
        // 16 frames are 0.5 s, the peak of the pulse. Unlike the flashes, the pulse already shows
        // the time of the current frame, so the peak is seen in frame 16 and not in frame 17.
        Frames(16, kFrame);
        ExpectScaleNear(button.GetTransform().LocalScale(), {1.2f, 1.2f, 0.7f});
        Frames(15, kFrame);
        EXPECT_TRUE(pulse.Enabled());
        // Frame 32 completes the second. The scale must be restored exactly, or repeated pulses
        // would slowly change the button's size.
        Frames(1, kFrame);
        EXPECT_EQ(button.GetTransform().LocalScale(), (Vector3{1, 1, 0.7f})) << "after 1 s back at rest";
        EXPECT_FALSE(pulse.Enabled());
    }
}

TEST_P(UiEffects, ContinuousPulseRunsOnPhysicsStepsAndRestartsFromRestOnEnableAndDisable) {
    constexpr float kStep = engine::FrameTime::kPhysicsStep;
    GameObject& button = Dormant("FreeEnergy");
    // A resting scale other than 1 shows that the pulse is relative: a fifth more than 2 is 2.4.
    button.GetTransform().SetLocalScale({2, 2, 5});
    auto& pulse = button.AddComponent<game::ContinuousExpandAndShrink2D>();
    button.SetActive(true);

    Frames(25, kStep);
    ExpectScaleNear(button.GetTransform().LocalScale(), {2.4f, 2.4f, 5}, 1e-4f);
    Frames(25, kStep);
    ExpectScaleNear(button.GetTransform().LocalScale(), {2, 2, 5}, 1e-4f);
    Frames(25, kStep);
    ExpectScaleNear(button.GetTransform().LocalScale(), {2.4f, 2.4f, 5}, 1e-4f);  // it pulses again

    // Disabled at its peak, the pulse must return to rest at once, before another frame runs.
    pulse.SetEnabled(false);
    EXPECT_EQ(button.GetTransform().LocalScale(), (Vector3{2, 2, 5}));
    Frames(10, kStep);
    EXPECT_EQ(button.GetTransform().LocalScale(), (Vector3{2, 2, 5}));
    pulse.SetEnabled(true);
    // Half a second after enabling, a fresh pulse is at its peak. One that went on from where it
    // was stopped would be back at rest by now.
    Frames(25, kStep);
    ExpectScaleNear(button.GetTransform().LocalScale(), {2.4f, 2.4f, 5}, 1e-4f);  // a fresh pulse
}

TEST_P(UiEffects, ColorShiftCyclesWrapsOvershootAndPaintsItsDisableColour) {
    GameObject& panel = Dormant("Day3");
    auto& image = panel.AddComponent<ui::Image>();
    auto& shift = panel.AddComponent<game::ImageEffectColorShift>();
    shift.initialColor = {0, 0, 0, 1};
    shift.finalColor = {1, 1, 1, 1};
    shift.onDisableColor = {0, 1, 0, 1};
    panel.SetActive(true);
    // At 0.02 s a step, 0.3 s needs 15 physics steps, which fits within this limit.
    test.World().SetMaxPhysicsStepsPerFrame(20);  // lets one frame carry 0.3 s of game time

    Frames(4, 0.125f);
    EXPECT_EQ(image.color, shift.finalColor) << "half way through the cycle";
    Frames(4, 0.125f);
    EXPECT_EQ(image.color, shift.initialColor) << "a whole cycle";
    Frames(1, 0.3f);  // 1.3 s into a 1 s cycle is 0.3 s into the next
    // The way from initial to final colour takes 0.5 s, so 0.3 s into the cycle is 0.3 / 0.5 =
    // 0.6.
    ExpectColorNear(image.color, {0.6f, 0.6f, 0.6f, 1});

    shift.SetEnabled(false);
    EXPECT_EQ(image.color, shift.onDisableColor);
    shift.SetEnabled(true);
    // The timer kept its 0.3 s while disabled, so it now stands at 0.425 s, and 0.425 / 0.5 is
    // 0.85. A restart would give 0.25.
    Frames(1, 0.125f);  // it resumes where it stood
    ExpectColorNear(image.color, {0.85f, 0.85f, 0.85f, 1});
}

// No frame is stepped here, so painting the disable colour can't depend on anything set up in a
// first frame.
TEST(ColorShift, SwitchedOffBeforeItsFirstFrameStillPaintsItsDisableColour) {
    testing_support::TestWorld test;
    GameObject& panel = test.World().CreateObject("Day1");
    auto& image = panel.AddComponent<ui::Image>();
    auto& shift = panel.AddComponent<game::ImageEffectColorShift>();
    shift.onDisableColor = {0.5f, 0.5f, 0.5f, 1};
    shift.SetEnabled(false);
    EXPECT_EQ(image.color, shift.onDisableColor);
}

TEST_P(UiEffects, FadeGoesDownAndBackUpAndRestartsAtZeroDroppingTheOvershoot) {
    GameObject& hint = Dormant("Hint");
    auto& image = hint.AddComponent<ui::Image>();
    image.color = {0.2f, 0.4f, 0.6f, 1};
    hint.AddComponent<game::ImageEffectFadeInFadeOut>();
    hint.SetActive(true);

    // Each frame shows the time before it: frame n shows (n - 1) / 32 s.
    Frames(1, kFrame);
    EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 1}));
    // Frame 17 shows 0.5 s, the middle of the cycle, where alpha reaches its low point of 0.5.
    Frames(16, kFrame);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_EQ(image.color.r, 0.2f) << "only the alpha changes";
    Frames(16, kFrame);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    // Frame 34 would show 33/32 s if time simply ran on. Starting again from zero gives full alpha
    // here, and the first drop of 0.5 / 16 comes one frame later.
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f) << "the new cycle starts at 0 s";
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f - 0.5f / 16.0f);
}

TEST_P(UiEffects, BlinkSwitchesEveryDelayAndPutsTheStartingColourBackOverAnyOther) {
    GameObject& label = Dormant("Reward");
    auto& text = label.AddComponent<ui::Text>();
    text.color = {0, 0, 1, 1};
    // A copy taken before the effect runs, because the text's own colour is about to change.
    const Color start = text.color;
    auto& blink = label.AddComponent<game::TextEffectColorBlink>();
    label.SetActive(true);

    // 0.05 s frames: a switch every second frame.
    for (const Color expected : {start, blink.blinkColor, blink.blinkColor, start, start, blink.blinkColor}) {
        Frames(1, 0.05f);
        EXPECT_EQ(text.color, expected);
    }
    // Frame 6 ended on the blink colour. Another colour is written over it, and the switch in
    // frame 8 must bring back the remembered blue, not this green.
    text.color = {0, 1, 0, 1};
    Frames(2, 0.05f);
    EXPECT_EQ(text.color, start);
}

TEST_P(UiEffects, InteractableDelayHoldsTheButtonForThreeSecondsOfGameTime) {
    GameObject& object = Dormant("Claim");
    auto& button = object.AddComponent<ui::Button>();
    auto& delay = object.AddComponent<game::ButtonInteractableDelay>();
    object.SetActive(true);

    for (int round = 0; round < 2; ++round) {
        // No frame has run yet in either round, so enabling the component has to lock the button
        // immediately.
        EXPECT_FALSE(button.interactable);
        Frames(96, kFrame);
        EXPECT_FALSE(button.interactable) << "3 s have passed only at the end of this frame";
        Frames(1, kFrame);
        EXPECT_TRUE(button.interactable);
        // Disabling and enabling again must lock the button for another full 3 s in the second
        // round.
        delay.SetEnabled(false);
        delay.SetEnabled(true);
    }
}

TEST_P(UiEffects, GrowWaitsItsDelayThenGrowsInRealTimeWhateverTheGameSpeed) {
    GameObject& badge = Dormant("Badge");
    badge.GetTransform().SetLocalScale({2, 3, 4});
    auto& grow = badge.AddComponent<game::LinearGrowEffect>();
    grow.startDelay = 0.5f;
    grow.duration = 0.2f;
    badge.SetActive(true);
    EXPECT_EQ(badge.GetTransform().LocalScale(), (Vector3{0, 0, 0}));

    // Steps the world directly instead of through Frames, which would shorten the frames at speed
    // 2. The same counts must hold at both speeds because this effect ignores the game speed.
    test.Step(16, kFrame);  // real time
    EXPECT_EQ(badge.GetTransform().LocalScale(), (Vector3{0, 0, 0})) << "invisible for 0.5 s";
    test.Step(1, kFrame);
    // The 17th frame is the first of the growth and already shows its own length: 0.03125 / 0.2 =
    // 0.15625 of the full scale.
    ExpectScaleNear(badge.GetTransform().LocalScale(), Vector3{2, 3, 4} * (kFrame / 0.2f));
    // Six frames of growth are 0.1875 s, just short of 0.2 s, and the seventh passes it with
    // 0.21875 s.
    test.Step(5, kFrame);
    EXPECT_LT(badge.GetTransform().LocalScale().x, 2.0f);
    test.Step(1, kFrame);
    EXPECT_EQ(badge.GetTransform().LocalScale(), (Vector3{2, 3, 4})) << "lands exactly on the created scale";
}

// One combination of the two finish flags, with a label for the test output.
struct FinishCase {
    const char* what;
    bool disableScriptOnFinish;
    bool deactivateObjectOnFinish;
};

void PrintTo(const FinishCase& c, std::ostream* out) { *out << c.what; }

class GrowFinish : public ::testing::TestWithParam<FinishCase> {};

TEST_P(GrowFinish, DoesWhatItsFlagsSayOnceGrown) {
    const FinishCase& c = GetParam();
    testing_support::TestWorld test;
    GameObject& badge = test.World().CreateObject("Badge");
    badge.SetActive(false);
    auto& grow = badge.AddComponent<game::LinearGrowEffect>();
    grow.disableScriptOnFinish = c.disableScriptOnFinish;
    grow.deactivateObjectOnFinish = c.deactivateObjectOnFinish;
    badge.SetActive(true);

    test.Step(7, kFrame);  // 0.21875 s: grown in the 7th frame
    EXPECT_TRUE(grow.Enabled());
    EXPECT_TRUE(badge.ActiveSelf());
    // The flags take effect in the frame after the one that completes the growth, so the full size
    // is in place before the object can disappear.
    test.Step(1, kFrame);
    EXPECT_EQ(badge.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    // Enabled is the component's own switch and ActiveSelf the object's. The case that only
    // deactivates the object must therefore leave the component enabled.
    EXPECT_EQ(grow.Enabled(), !c.disableScriptOnFinish);
    EXPECT_EQ(badge.ActiveSelf(), !c.deactivateObjectOnFinish);
}

// Two flags give four combinations, and all are listed, so an effect that confuses the flags or
// lets one imply the other fails in some row.
INSTANTIATE_TEST_SUITE_P(Cases, GrowFinish,
                         ::testing::Values(FinishCase{"neither flag: stays enabled", false, false},
                                           FinishCase{"disables itself", true, false},
                                           FinishCase{"deactivates the object", false, true},
                                           FinishCase{"both", true, true}));

}  // namespace
