/*
 * Loads scenes written as JSON and checks that effect components take their authored fields, or
 * that the load stops with a message that locates the mistake. One test places a broad set of
 * components and samples their fields, and another follows a template into the scene and checks
 * its position. The rest is a table of faulty component lists, each pasted into the same small
 * scene and matched against the message the load returns. The types must be registered before a
 * scene is loaded, so each test does that first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/effects/ColorFlash.h"
#include "game/effects/EffectsTypes.h"
#include "game/effects/MoveTo.h"
#include "game/effects/OccasionalParticleSystem.h"
#include "game/effects/TextEffectColorBlink.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using testing::HasSubstr;

// Called at the start of each test here, so a test also works when run by itself. Running the
// whole program repeats the registration in one process.
void RegisterTypes() {
    ui::RegisterUiTypes();
    flowchart::RegisterFlowchartTypes();
    render::RegisterRenderTypes();
    game::RegisterEffectsTypes();
}

TEST(EffectsContent, ScenesPlaceEveryTypeAndSetItsFields) {
    RegisterTypes();
    testing_support::TestWorld test;
    // Queued before the load so that it is ready whenever the particle component draws its first
    // delay. The value has to suit that component's range of 2 to 4.
    test.Random().Float(2.5f);
    // Components that need a companion share an object with it: the flashes with an Image or a
    // Text, the delay with a Button, the disabler with a Light. Removing a companion makes the
    // load fail, as the table of faulty content shows.
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Target" },
        { "name": "Item", "components": [
            { "type": "Image" }, { "type": "ButtonEffectLocked", "enabled": false,
              "fields": { "lockedColor": [0, 0, 1], "originalColor": [0.5, 0.5, 0.5], "duration": 0.6 } },
            { "type": "ButtonEffectExpandShrink2D", "fields": { "expandRatio": 0.5, "expandShrinkDuration": 0.25 } },
            { "type": "ContinuousExpandAndShrink2D", "fields": { "expandRatio": 0.1, "expandShrinkDuration": 1 } },
            { "type": "ImageEffectColorShift", "fields": {
              "initialColor": [1, 0, 0], "finalColor": [0, 1, 0], "onDisableColor": [0, 0, 1], "shiftTime": 2 } },
            { "type": "ImageEffectFadeInFadeOut", "fields": { "duration": 2, "minAlpha": 0.2, "maxAlpha": 0.9 } },
            { "type": "LinearGrowEffect", "fields": { "startDelay": 0.1, "duration": 0.4,
              "disableScriptOnFinish": true, "deactivateObjectOnFinish": false } },
            { "type": "Button" }, { "type": "ButtonInteractableDelay", "fields": { "delay": 1.5 } } ] },
        { "name": "Label", "components": [
            { "type": "Text" }, { "type": "TextEffectNotEnough", "enabled": false,
              "fields": { "notEnoughColor": [1, 0.5, 0], "originalColor": [0, 0, 0], "duration": 0.5 } },
            { "type": "TextEffectColorBlink", "fields": { "blinkColor": [0, 1, 1], "blinkDelay": 0.2 } } ] },
        { "name": "Props", "components": [
            { "type": "Move", "fields": { "speedX": 1, "speedY": 2, "speedZ": 3 } },
            { "type": "MoveTo", "enabled": false, "fields": { "target": "Target", "duration": 2 } },
            { "type": "Rotate", "fields": { "speedX": 10, "speedY": 20, "speedZ": 30 } },
            { "type": "RotateAround", "fields": { "speed": 15, "target": "Target" } },
            { "type": "Light" }, { "type": "LightDisabler", "fields": { "duration": 0.3 } },
            { "type": "ParticleSystem" },
            { "type": "OccasionalParticleSystem", "fields": { "start": 1, "minDelay": 2, "maxDelay": 4 } },
            { "type": "Screenshotter", "fields": { "upsize": 2 } },
            { "type": "NonMobileCanvasScaler" }, { "type": "Tester" } ] }
    ] })");
    test.Step(1);

    // The component is disabled in the scene, yet it can still be found and its fields are set.
    const auto& locked = *test.Find("Item").GetComponent<game::ButtonEffectLocked>();
    // The scene gives three numbers for the colour; the fourth, alpha, is expected to be filled in
    // as 1.
    EXPECT_EQ(locked.lockedColor, (engine::Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(locked.duration, 0.6f);
    const auto& blink = *test.Find("Label").GetComponent<game::TextEffectColorBlink>();
    EXPECT_FLOAT_EQ(blink.blinkDelay, 0.2f);
    const auto& moveTo = *test.Find("Props").GetComponent<game::MoveTo>();
    // Compares addresses: the name in the scene must resolve to the very object called "Target",
    // not to a copy of it.
    EXPECT_EQ(moveTo.target.Get(), &test.Find("Target"));
    const auto& occasional = *test.Find("Props").GetComponent<game::OccasionalParticleSystem>();
    EXPECT_FLOAT_EQ(occasional.maxDelay, 4.0f);
    // Fails if the scripted value was left over, which would mean that no delay was drawn during
    // the load or the single frame after it.
    EXPECT_TRUE(test.Random().Exhausted()) << "its first delay was drawn between 2 and 4";
}

TEST(EffectsContent, ASetPieceIsPlacedOnceUnderItsObjectAtItsAuthoredPlace) {
    RegisterTypes();
    testing_support::TestWorld test;
    // The shelf's position is relative to the object it is placed under, and the jar's is relative
    // to the shelf, so the check on the jar covers both levels.
    test.AddTemplate("Shelf", R"({ "object": { "name": "Shelf", "position": [0, 2, 0],
        "children": [ { "name": "Jar", "position": [0.5, 0, 0] } ] } })");
    test.LoadSceneJson(R"({ "objects": [ { "name": "Set", "position": [1, 0, 3],
        "components": [ { "type": "PlaceTemplate", "fields": { "piece": "Shelf" } } ] } ] })");

    engine::GameObject& set = test.Find("Set");
    // No frame has run yet, so the piece must have been placed by the load itself. A fatal check
    // fits here because the lookup of the jar below relies on the child being there.
    ASSERT_EQ(set.ChildCount(), 1u);
    // Adds up the three levels: x is 1 + 0 + 0.5 = 1.5, y is 0 + 2 + 0 = 2, and z is 3 + 0 + 0 =
    // 3.
    const engine::Vector3 jar = test.Find("Set/Shelf/Jar").GetTransform().Position();
    EXPECT_FLOAT_EQ(jar.x, 1.5f);
    EXPECT_FLOAT_EQ(jar.y, 2.0f);
    EXPECT_FLOAT_EQ(jar.z, 3.0f);

    // Switching the object off and on gives a component that places its piece on enabling the
    // chance to do it again; the count would then be 2.
    set.SetActive(false);
    set.SetActive(true);
    test.Step();
    EXPECT_EQ(set.ChildCount(), 1u) << "placed when created, not each time it is enabled";
}

// One faulty component list and the text its message must contain. The components are a JSON
// fragment without the enclosing brackets, with commas between several entries. The pointers refer
// to string literals, so copying a case is cheap and leaves nothing to free.
struct BadEffect {
    const char* what;
    const char* components;
    const char* message;
};

// GoogleTest finds this overload through the type of its argument and uses it when it prints a
// parameter, so a failure shows the case's label instead of the raw bytes of the struct.
void PrintTo(const BadEffect& c, std::ostream* out) { *out << c.what; }

class BadEffectContent : public ::testing::TestWithParam<BadEffect> {};

// The message names the file, the object, the component and what is wrong.
TEST_P(BadEffectContent, StopsTheLoadWithAMessageThatSaysWhere) {
    RegisterTypes();
    testing_support::TestWorld test;
    // "Target" exists so that a case can fill a reference correctly and fail on something else.
    // The fragment goes to "Widget", which is the object name the message must then give, and the
    // scene's name "Bad" becomes the file name in the message.
    test.AddScene("Bad", std::string(R"({ "objects": [ { "name": "Target" }, { "name": "Widget", "components": [ )") +
                             GetParam().components + " ] } ] }");
    // The load hands its error back as text, so a load that wrongly succeeds shows up as a message
    // without the expected parts.
    const std::string message = test.LoadScene("Bad");
    EXPECT_THAT(message, HasSubstr("scenes/Bad.json: object \"Widget\""));
    // Only a part of the message is matched. Some cases include the component or field name in
    // that part, while others, such as "has no Image", leave it out.
    EXPECT_THAT(message, HasSubstr(GetParam().message));
}

// Each case should be wrong in one way only, so that the expected complaint is the one reported. A
// case about a bad value therefore supplies what the component needs: the zero-duration flash
// comes with an Image, and the reversed mouth flaps come with a Speaker on the same object. Limits
// are tried at their edges where the edge is excluded, such as a duration of 0 or a hold fraction
// of 1. The capture size is tried on both sides of 1 to 16. The null eye is second in its list, so
// the message has to say eyes[1], counting from zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadEffectContent,
    ::testing::Values(
        BadEffect{"flash without its image", R"({ "type": "ButtonEffectLocked" })",
                  "component \"ButtonEffectLocked\": its own object has no Image"},
        BadEffect{"text flash on an image", R"({ "type": "Image" }, { "type": "TextEffectNotEnough" })",
                  "component \"TextEffectNotEnough\": its own object has no Text"},
        BadEffect{"flash of no duration", R"({ "type": "Image" }, { "type": "ButtonEffectLocked",
                  "fields": { "duration": 0 } })",
                  "field \"duration\": must be greater than 0"},
        BadEffect{"pulse of no duration", R"({ "type": "ButtonEffectExpandShrink2D",
                  "fields": { "expandShrinkDuration": -1 } })",
                  "field \"expandShrinkDuration\": must be greater than 0"},
        BadEffect{"colour shift without its image", R"({ "type": "ImageEffectColorShift" })", "has no Image"},
        BadEffect{"colour shift of no time", R"({ "type": "Image" }, { "type": "ImageEffectColorShift",
                  "fields": { "shiftTime": 0 } })",
                  "field \"shiftTime\": must be greater than 0"},
        BadEffect{"fade without its image", R"({ "type": "ImageEffectFadeInFadeOut" })", "has no Image"},
        BadEffect{"blink without its text", R"({ "type": "TextEffectColorBlink" })", "has no Text"},
        BadEffect{"blink of no delay", R"({ "type": "Text" }, { "type": "TextEffectColorBlink",
                  "fields": { "blinkDelay": 0 } })",
                  "field \"blinkDelay\": must be greater than 0"},
        BadEffect{"growth of no duration", R"({ "type": "LinearGrowEffect", "fields": { "duration": 0 } })",
                  "field \"duration\": must be greater than 0"},
        BadEffect{"delay without its button", R"({ "type": "ButtonInteractableDelay" })", "has no Button"},
        BadEffect{"trip without a target", R"({ "type": "MoveTo" })", "field \"target\": must name an object"},
        BadEffect{"trip of no duration", R"({ "type": "MoveTo", "fields": { "target": "Target", "duration": 0 } })",
                  "field \"duration\": must be greater than 0"},
        BadEffect{"orbit without a target", R"({ "type": "RotateAround" })", "field \"target\": must name an object"},
        BadEffect{"light switch without a light", R"({ "type": "LightDisabler" })", "has no Light"},
        BadEffect{"glow without a light", R"({ "type": "GlowWithLight" })", "field \"light\": must name an object"},
        BadEffect{"particle delays the wrong way round", R"({ "type": "OccasionalParticleSystem",
                  "fields": { "minDelay": 3, "maxDelay": 1 } })",
                  "field \"maxDelay\": must not be below \"minDelay\""},
        BadEffect{"capture at no size", R"({ "type": "Screenshotter", "fields": { "upsize": 0 } })",
                  "field \"upsize\": must be from 1 to 16"},
        BadEffect{"set piece without its template", R"({ "type": "PlaceTemplate" })",
                  "field \"piece\": must name the template to place"},
        BadEffect{"mouth of nobody", R"({ "type": "TalkingMouth" })",
                  "component \"TalkingMouth\": neither its object nor one above it has a Speaker"},
        BadEffect{"mouth flaps the wrong way round", R"({ "type": "Speaker", "fields": { "camera": "Target",
                  "shot": "Target" } }, { "type": "TalkingMouth", "fields": { "shortestFlap": 0.2, "longestFlap": 0.1 } })",
                  "field \"longestFlap\": must not be below \"shortestFlap\""},
        BadEffect{"blink of no eyes", R"({ "type": "Blink" })", "field \"eyes\": must name at least one object"},
        BadEffect{"blink of a missing eye", R"({ "type": "Blink", "fields": { "eyes": [ "Target", null ] } })",
                  "field \"eyes[1]\": must name an object"},
        BadEffect{"blink gaps the wrong way round", R"({ "type": "Blink", "fields": { "eyes": [ "Target" ],
                  "shortestGap": 3, "longestGap": 1 } })",
                  "field \"longestGap\": must not be below \"shortestGap\""},
        BadEffect{"capture too large to hold", R"({ "type": "Screenshotter", "fields": { "upsize": 100000 } })",
                  "field \"upsize\": must be from 1 to 16"},
        BadEffect{"notice without a label", R"({ "type": "RectTransform" }, { "type": "FloatingNotice" })",
                  "neither its object nor a child has a Text"},
        BadEffect{"notice that never fades", R"({ "type": "RectTransform" }, { "type": "Text" },
                  { "type": "FloatingNotice", "fields": { "holdFraction": 1 } })",
                  "field \"holdFraction\": must be from 0 to below 1"},
        BadEffect{"sparkle burst of no duration", R"({ "type": "SparkleBurst", "fields": { "duration": 0 } })",
                  "field \"duration\": must be greater than 0"}));

}  // namespace
