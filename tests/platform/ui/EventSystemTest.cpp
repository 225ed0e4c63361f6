/*
 * Checks how pointer presses become clicks on buttons and toggles, and which widgets a point on
 * the screen hits. Each test feeds pointer events to the input system, steps the world so that the
 * event system handles them, and reads a Probe counter that the widgets' authored events add to.
 * The widgets add different amounts, so the counter's value tells which of them fired. Other tests
 * ask the event system directly what lies under a point, topmost first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using testing::ElementsAre;
using testing_support::Probe;

// On the default 1080 x 1920 screen the canvas scale is 1, so offsets are pixels:
//   Play    (440, 910)-(640, 1010), with a caption over its middle
//   Locked  (0, 0)-(200, 100), not interactable
//   Other   (0, 1820)-(200, 1920)
//   Sound   (880, 1820)-(1080, 1920), a toggle, off, with a check mark
//   Band    the whole width, y 192-576, an image that is not a raycast target
//   Popup   on a second canvas drawn above the first, inactive until a test shows it
constexpr Vector3 kPlay{540, 960, 0};
// The corner of Play with its least x and greatest y, lying exactly on two edges, so a hit here
// needs both bounds to be inclusive.
constexpr Vector3 kPlayEdge{440, 1010, 0};
constexpr Vector3 kLocked{100, 50, 0};
constexpr Vector3 kOther{100, 1870, 0};
constexpr Vector3 kSound{980, 1870, 0};
// Band's anchors of 0.1 and 0.3 on a height of 1920 give y 192 to 576, so this point is well
// inside it and clear of the buttons.
constexpr Vector3 kBand{540, 400, 0};
// Outside the widgets listed above, Popup included, which reaches from y 660 to 1260.
constexpr Vector3 kEmpty{540, 1500, 0};

class EventSystemTest : public ::testing::Test {
protected:
    // Types are registered before the scene that names them is parsed, and both systems are in the
    // world before LoadScene runs its first frame.
    void SetUp() override {
        engine::Registry::Global().Register<Probe>();
        ui::RegisterUiTypes();
        test.World().AddSystem(input);
        test.World().AddSystem(events);
        LoadScene();
    }

    /// Loads the scene; shown, it has had a frame on screen, as the player sees it before pressing.
    void LoadScene(bool shown = true) {
        // Play has no anchors and so sits around the middle of the screen, (540, 960), with its
        // offsets added. Sound is anchored at (1, 1), the corner (1080, 1920), so its negative
        // offsets reach back into the screen. The coordinates above follow from these numbers and
        // have to change with them.
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Counter", "components": [ { "type": "Probe" } ] },
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Band", "components": [
                { "type": "RectTransform", "fields": { "anchorMin": [0, 0.1, 0], "anchorMax": [1, 0.3, 0],
                                                       "offsetMin": [0, 0, 0], "offsetMax": [0, 0, 0] } },
                { "type": "Image", "fields": { "raycastTarget": false } } ] },
              { "name": "Play", "components": [
                { "type": "RectTransform", "fields": { "offsetMin": [-100, -50, 0], "offsetMax": [100, 50, 0] } },
                { "type": "Image" },
                { "type": "Button", "fields": { "onClick": [
                  { "target": "Counter", "component": "Probe", "operation": "Add", "argument": 1 } ] } } ],
                "children": [ { "name": "Caption", "components": [
                  { "type": "RectTransform", "fields": { "offsetMin": [-40, -20, 0], "offsetMax": [40, 20, 0] } },
                  { "type": "Text", "fields": { "text": "Play" } } ] } ] },
              { "name": "Locked", "components": [
                { "type": "RectTransform", "fields": { "anchorMin": [0, 0, 0], "anchorMax": [0, 0, 0],
                                                       "offsetMin": [0, 0, 0], "offsetMax": [200, 100, 0] } },
                { "type": "Image" },
                { "type": "Button", "fields": { "interactable": false, "onClick": [
                  { "target": "Counter", "component": "Probe", "operation": "Add", "argument": 10 } ] } } ] },
              { "name": "Other", "components": [
                { "type": "RectTransform", "fields": { "anchorMin": [0, 1, 0], "anchorMax": [0, 1, 0],
                                                       "offsetMin": [0, -100, 0], "offsetMax": [200, 0, 0] } },
                { "type": "Image" },
                { "type": "Button", "fields": { "onClick": [
                  { "target": "Counter", "component": "Probe", "operation": "Add", "argument": 1000 } ] } } ] },
              { "name": "Sound", "components": [
                { "type": "RectTransform", "fields": { "anchorMin": [1, 1, 0], "anchorMax": [1, 1, 0],
                                                       "offsetMin": [-200, -100, 0], "offsetMax": [0, 0, 0] } },
                { "type": "Image" },
                { "type": "Toggle", "fields": { "isOn": false, "graphic": "Canvas/Sound/Check", "onValueChanged": [
                  { "target": "Counter", "component": "Probe", "operation": "Add", "argument": 100 } ] } } ],
                "children": [ { "name": "Check", "components": [
                  { "type": "Image", "fields": { "raycastTarget": false } } ] } ] } ] },
            { "name": "Overlay", "active": false, "components": [ { "type": "Canvas", "fields": { "sortingOrder": 1 } } ],
              "children": [ { "name": "Popup", "components": [
                { "type": "RectTransform", "fields": { "offsetMin": [-300, -300, 0], "offsetMax": [300, 300, 0] } },
                { "type": "Image" } ] } ] } ] })");
        // The frame matters: a press fed before a scene's first frame is ignored, so a test that
        // taps right after loading needs it.
        if (shown) test.Step();
    }

    // Members are destroyed in reverse order, so both systems go before the world does; they are
    // taken out of it first so that it does not outlive systems it still holds.
    void TearDown() override {
        test.World().RemoveSystem(events);
        test.World().RemoveSystem(input);
    }

    // Runs a frame of its own, so a Tap takes two frames, one for the press and one for the
    // release. A test that wants both in one frame feeds the input itself.
    void Press(Vector3 at) {
        input.PressPointer(at);
        test.Step();
    }
    void Release(Vector3 at) {
        input.ReleasePointer(at);
        test.Step();
    }
    void Tap(Vector3 at) {
        Press(at);
        Release(at);
    }
    // The sum of the amounts added, not a number of clicks: Play adds 1, Locked 10, Sound 100 and
    // Other 1000.
    int Clicks() { return test.Find("Counter").GetComponent<Probe>()->count; }
    std::vector<std::string> NamesHitAt(Vector3 at) {
        std::vector<std::string> names;
        for (const ui::RaycastResult& hit : events.RaycastAll(at)) {
            names.push_back(hit.object->Name());
        }
        return names;
    }
    // No step is run, so the answer has to come from the pointer's present position and the
    // present state of the widgets, not from the last frame.
    bool OverUiAt(Vector3 at) {
        input.MovePointer(at);
        return events.IsPointerOverGameObject();
    }

    // Declared before events, whose initialiser takes the world from it.
    testing_support::TestWorld test;
    input::InputSystem input;
    ui::EventSystem events{test.World()};
};

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameInteractableButton) {
    Tap(kPlay);
    EXPECT_EQ(Clicks(), 1);
    Tap(kPlayEdge);
    EXPECT_EQ(Clicks(), 2) << "edges belong to the button";

    Tap(kLocked);
    EXPECT_EQ(Clicks(), 2) << "a button that is not interactable does nothing";

    // Four mismatched pairs in a row. Besides failing to click, a press must not be remembered: if
    // the one on Play survived its release on Other, a later release on Play would add 1.
    Press(kPlay);
    Release(kOther);
    Press(kOther);
    Release(kPlay);
    Press(kEmpty);
    Release(kPlay);
    Press(kPlay);
    Release(kEmpty);
    EXPECT_EQ(Clicks(), 2) << "down and up on different buttons, or off any, is no click";

    // Both events are fed before the single step, so the press has to be kept although the pointer
    // is already up when the frame runs.
    input.PressPointer(kPlay);
    input.ReleasePointer(kPlay);
    test.Step();
    EXPECT_EQ(Clicks(), 3) << "down and up within one frame";

    Press(kPlay);
    test.Step(5);
    Release(kPlay);
    EXPECT_EQ(Clicks(), 4) << "a long press is a click";
}

TEST_F(EventSystemTest, APressFromBeforeASceneLoadClicksNothingInTheNewScene) {
    // The press comes either before the load or between the load and the first frame, and the
    // release in that first frame or the one after. In none of the three had the player seen the
    // new scene when pressing.
    struct Case {
        const char* what;
        bool pressBefore;  // pressed while the old scene was up
        bool releaseInFirstFrame;
    };
    for (const Case& c :
         {Case{"held across the load", true, false}, Case{"tap fed before its first frame", false, true},
          Case{"press fed before its first frame", false, false}}) {
        if (c.pressBefore) Press(kPlay);
        // Loads without the usual frame, so that input can still arrive before the new scene's
        // first one.
        LoadScene(false);
        if (!c.pressBefore) input.PressPointer(kPlay);
        if (c.releaseInFirstFrame) input.ReleasePointer(kPlay);
        test.Step();
        // In the row that already released, this is a second release with no press before it,
        // which must not click either.
        Release(kPlay);
        EXPECT_EQ(Clicks(), 0) << c.what;
    }
    // The scene loaded by the last row has had its frames by now, so this tap shows that the guard
    // ends by itself.
    Tap(kPlay);
    EXPECT_EQ(Clicks(), 1) << "once the scene has been on screen a tap clicks";
}

TEST_F(EventSystemTest, AButtonMadeNonInteractableWhileHeldDoesNotClick) {
    Press(kPlay);
    // Changed between press and release, so the button's state has to be looked at again on
    // release and not just when the press lands.
    test.Find("Canvas/Play").GetComponent<ui::Button>()->interactable = false;
    Release(kPlay);
    EXPECT_EQ(Clicks(), 0);

    // Made interactable again first, so that the missing click can be put down to
    // SetEnabled(false) alone.
    test.Find("Canvas/Play").GetComponent<ui::Button>()->interactable = true;
    test.Find("Canvas/Play").GetComponent<ui::Button>()->SetEnabled(false);
    Tap(kPlay);
    EXPECT_EQ(Clicks(), 0) << "nor does a disabled one";
}

TEST_F(EventSystemTest, AClickOnAChildGoesToTheButtonAboveIt) {
    // A child is drawn over its parent and so comes first in the list. Caption has no Button, so
    // the click passes up to Play, its parent.
    EXPECT_THAT(NamesHitAt(kPlay), ElementsAre("Caption", "Play"));
    Tap(kPlay);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(EventSystemTest, PointerOverUiMeansOverARaycastTarget) {
    EXPECT_TRUE(OverUiAt(kPlay));
    EXPECT_TRUE(OverUiAt(kLocked)) << "a button that is not interactable still covers the screen";
    EXPECT_FALSE(OverUiAt(kBand)) << "an image that is not a raycast target";
    EXPECT_FALSE(OverUiAt(kEmpty));

    // The step-free query sees the change at once. Locked is asked about after the canvas is
    // disabled, because Play is already out of the way here.
    test.Find("Canvas/Play").SetActive(false);
    EXPECT_FALSE(OverUiAt(kPlay)) << "an inactive widget";
    test.Find("Canvas").GetComponent<ui::Canvas>()->SetEnabled(false);
    EXPECT_FALSE(OverUiAt(kLocked)) << "a disabled canvas";
}

TEST_F(EventSystemTest, ARaycastListsTopmostFirstAndAHigherCanvasBlocksTheOneBelow) {
    test.Find("Overlay").SetActive(true);
    // Overlay's sortingOrder of 1 puts it above the first canvas, which keeps the default order.
    EXPECT_THAT(NamesHitAt(kPlay), ElementsAre("Popup", "Caption", "Play"));

    Tap(kPlay);
    // Popup has no Button and neither has its parent, so the press ends there; it does not fall
    // through to Play although the ray lists Play as well.
    EXPECT_EQ(Clicks(), 0) << "the popup above takes the press";

    // Below the default order, so the same popup is now hit last and the tap reaches Play.
    test.Find("Overlay").GetComponent<ui::Canvas>()->sortingOrder = -1;
    EXPECT_THAT(NamesHitAt(kPlay), ElementsAre("Caption", "Play", "Popup"));
    Tap(kPlay);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(EventSystemTest, CanvasesOfEqualOrderDrawInTreeOrderNotTheOrderTheyCameIn) {
    test.Find("Overlay").SetActive(true);
    test.Find("Overlay").GetComponent<ui::Canvas>()->sortingOrder = 0;
    // Made last but placed inside the first canvas: it sits between the two in tree order.
    engine::GameObject& nested = test.Find("Canvas").CreateChild("Nested");
    // Given its Canvas after Overlay had one, so sorting by arrival would list Nested above Popup.
    // Within the tree it is the last child of Canvas and comes before Overlay, hence its place
    // between Popup and Caption.
    nested.AddComponent<ui::Canvas>();
    nested.AddComponent<ui::Image>();
    EXPECT_THAT(NamesHitAt(kPlay), ElementsAre("Popup", "Nested", "Caption", "Play"));
}

TEST_F(EventSystemTest, AToggleFlipsOnAClickAndTellsOnlyOfChanges) {
    auto& toggle = *test.Find("Canvas/Sound").GetComponent<ui::Toggle>();
    auto& check = *test.Find("Canvas/Sound/Check").GetComponent<ui::Image>();
    // The check mark's Image has no enabled state in the scene; it is off because the toggle
    // applies its isOn of false to its graphic on loading.
    EXPECT_FALSE(check.Enabled()) << "the check mark starts as the authored state says";

    Tap(kSound);
    EXPECT_TRUE(toggle.isOn);
    EXPECT_TRUE(check.Enabled());
    EXPECT_EQ(Clicks(), 100);

    toggle.SetIsOn(true);
    // Guards against a handler that sets the toggle from its own event: were equal values
    // reported, it would trigger itself again.
    EXPECT_EQ(Clicks(), 100) << "setting the same state is no change";
    toggle.SetIsOn(false);
    // A change made by code is reported like a click. The authored argument of 100 is added
    // whichever way the toggle flips, so two changes make 200.
    EXPECT_EQ(Clicks(), 200);
    EXPECT_FALSE(check.Enabled());

    toggle.interactable = false;
    Tap(kSound);
    EXPECT_FALSE(toggle.isOn);
    EXPECT_EQ(Clicks(), 200);
}

TEST_F(EventSystemTest, ClickAndSetIsOnCanBeCalledFromContent) {
    const engine::TypeInfo& button = test.Find("Canvas/Play").GetComponent<ui::Button>()->Type();
    ASSERT_NE(button.FindOperation("Click"), nullptr);
    // Runs the operation by its name, the way authored events refer to it, with an empty argument
    // as Click needs none. No step follows, so the counter must change during the call.
    button.FindOperation("Click")->invoke(*test.Find("Canvas/Play").GetComponent<ui::Button>(), {});
    EXPECT_EQ(Clicks(), 1);

    const engine::TypeInfo& toggle = test.Find("Canvas/Sound").GetComponent<ui::Toggle>()->Type();
    ASSERT_NE(toggle.FindOperation("SetIsOn"), nullptr);
    toggle.FindOperation("SetIsOn")->invoke(*test.Find("Canvas/Sound").GetComponent<ui::Toggle>(), true);
    // The 1 from Click is still there, and switching Sound on adds 100, which shows that the
    // argument true got through: with false there would be no change to report.
    EXPECT_EQ(Clicks(), 101);
}

}  // namespace
