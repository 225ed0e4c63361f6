/*
 * Checks where widgets land on screen by loading small JSON scenes into a TestWorld and comparing
 * the rectangles from ScreenRect with numbers worked out by hand. The screen size goes in with
 * each query, so one loaded scene can be measured on several screen shapes, and a change to scale,
 * offsets or activity shows in the next query. The fixture's scene serves the anchor, scale,
 * offset and alignment tests, while the row test loads its own. One test loads faulty scenes
 * instead and checks the error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using testing::HasSubstr;
using ui::AnchorOffsetAt;
using ui::Rect;
using ui::ScreenRect;
using ui::ScreenSize;

// Edges are compared one by one with non-fatal checks, so a failure shows every edge that is off.
// Failures are reported at this helper's lines, and the trace adds what to tell the calls apart.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what = "") {
    SCOPED_TRACE(what);
    EXPECT_FLOAT_EQ(actual.xMin, expected.xMin);
    EXPECT_FLOAT_EQ(actual.yMin, expected.yMin);
    EXPECT_FLOAT_EQ(actual.xMax, expected.xMax);
    EXPECT_FLOAT_EQ(actual.yMax, expected.yMax);
}

// A portrait canvas of 1080 x 1920 reference units with a centred button, a bar stretched along
// the bottom edge with a label inside it, and a badge pinned to the bar's right end.
class LayoutTest : public ::testing::Test {
protected:
    // Runs before each test, so the UI types are registered repeatedly within one process and
    // registration has to bear that. It comes before the load because the scene names its
    // components by string.
    void SetUp() override {
        ui::RegisterUiTypes();
        // Button gives no anchors and relies on the default, which the expected numbers put at the
        // parent's centre: 540 - 100 = 440. Label has no RectTransform at all, and Outside is a
        // root beside Canvas, not below it.
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Button", "components": [
                { "type": "RectTransform", "fields": { "offsetMin": [-100, -50, 0], "offsetMax": [100, 50, 0] } } ] },
              { "name": "Bar", "components": [
                { "type": "RectTransform", "fields": { "anchorMin": [0, 0, 0], "anchorMax": [1, 0, 0],
                                                       "offsetMin": [20, 10, 0], "offsetMax": [-20, 210, 0] } } ],
                "children": [
                  { "name": "Label", "components": [ { "type": "Text" } ] },
                  { "name": "Badge", "components": [
                    { "type": "RectTransform", "fields": { "anchorMin": [1, 0.5, 0], "anchorMax": [1, 0.5, 0],
                                                           "offsetMin": [-50, -50, 0], "offsetMax": [0, 50, 0] } } ] } ] } ] },
            { "name": "Outside" } ] })");
    }

    Rect RectOf(const char* path, ScreenSize screen) { return ScreenRect(test.Find(path), screen); }

    testing_support::TestWorld test;
};

TEST_F(LayoutTest, AnchorsPlaceWidgetsInTheirParentAndOffsetsScaleWithTheScreen) {
    const ScreenSize reference{1080, 1920};
    ExpectRect(RectOf("Canvas/Button", reference), {440, 910, 640, 1010});
    // Each offset is added to its own anchor, so a negative offsetMax on a stretched axis is an
    // inset: x runs from 0 + 20 to 1080 - 20 = 1060. Both y anchors are 0, so the offsets alone
    // give 10 to 210.
    ExpectRect(RectOf("Canvas/Bar", reference), {20, 10, 1060, 210});
    ExpectRect(RectOf("Canvas/Bar/Label", reference), {20, 10, 1060, 210}, "no rectangle: fills its parent");
    // Anchors are fractions of the parent's rectangle, not of the canvas: (1, 0.5) of the bar is x
    // 1060, y (10 + 210) / 2 = 110, and the offsets are added to that point.
    ExpectRect(RectOf("Canvas/Bar/Badge", reference), {1010, 60, 1060, 160});

    // Half the reference: everything halves.
    const ScreenSize small{540, 960};
    ExpectRect(RectOf("Canvas/Button", small), {220, 455, 320, 505});
    ExpectRect(RectOf("Canvas/Bar/Badge", small), {505, 30, 530, 80});

    // Landscape: the reference area fits the height, so units shrink by 1080 / 1920; anchored edges
    // still follow the whole screen.
    const ScreenSize landscape{1920, 1080};
    // This is 0.5625, so the button's half-width of 100 becomes 56.25 and it spans 903.75 to
    // 1016.25.
    const float unit = 1080.0f / 1920.0f;
    ExpectRect(RectOf("Canvas/Button", landscape),
               {960 - 100 * unit, 540 - 50 * unit, 960 + 100 * unit, 540 + 50 * unit});
    // Only the inset is scaled, not the edge it is measured from: the right side is 1920 - 11.25 =
    // 1908.75.
    ExpectRect(RectOf("Canvas/Bar", landscape), {20 * unit, 10 * unit, 1920 - 20 * unit, 210 * unit});

    ExpectRect(RectOf("Outside", reference), {}, "outside any canvas");
}

TEST_F(LayoutTest, LocalScaleGrowsAWidgetAndItsChildrenAboutItsCentre) {
    test.Find("Canvas/Button").GetTransform().SetLocalScale({1.2f, 1.2f, 1.0f});
    // The half-sizes 100 and 50 grow to 120 and 60 while the centre stays at (540, 960).
    ExpectRect(RectOf("Canvas/Button", {1080, 1920}), {420, 900, 660, 1020});

    test.Find("Canvas/Bar").GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // The bar shrinks to half about (540, 110); the badge's offsets shrink with it.
    ExpectRect(RectOf("Canvas/Bar", {1080, 1920}), {280, 60, 800, 160});
    // The anchor is taken on the shrunken bar, at x 800, y 110, and the 50 x 100 badge is drawn 25
    // x 50 from there.
    ExpectRect(RectOf("Canvas/Bar/Badge", {1080, 1920}), {775, 85, 800, 135});
}

// Moving a widget to a screen point by the offset found there lands its centre on that point, on any
// screen shape and under a parent drawn at another scale.
TEST_F(LayoutTest, TheAnchorOffsetAtAPointPutsTheWidgetsCentreThere) {
    test.Find("Canvas/Bar").GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // The scene is not reloaded between screens, so the second pass starts from offsets the first
    // one moved. The result must therefore not depend on where the widget was.
    for (const ScreenSize screen : {ScreenSize{1080, 1920}, ScreenSize{1920, 1080}}) {
        for (const char* path : {"Canvas/Button", "Canvas/Bar/Badge"}) {
            engine::GameObject& widget = test.Find(path);
            const engine::Vector3 point{700.0f, 90.0f, 0.0f};
            // The offset must be found for the same screen that is measured below. The component
            // pointer is used unchecked, which holds because both paths name objects authored with
            // a RectTransform; Label would not do here.
            widget.GetComponent<ui::RectTransform>()->MoveOffsetCentreTo(AnchorOffsetAt(widget, point, screen));
            const Rect placed = RectOf(path, screen);
            // A small tolerance is needed because the point goes to an offset and back through
            // float arithmetic.
            EXPECT_NEAR((placed.xMin + placed.xMax) * 0.5f, point.x, 1e-3f) << path << " on " << screen.width;
            EXPECT_NEAR((placed.yMin + placed.yMax) * 0.5f, point.y, 1e-3f) << path << " on " << screen.width;
        }
    }
}

TEST_F(LayoutTest, BadAuthoredWidgetsStopTheLoadNamingTheField) {
    struct Case {
        const char* component;
        const char* message;
    };
    const Case cases[] = {
        {R"({ "type": "Text", "fields": { "alignment": "middle" } })",
         "field \"alignment\": \"middle\" is not one of left, center, right"},
        {R"({ "type": "Text", "fields": { "fontSize": 0 } })", "field \"fontSize\": must be above 0"},
        {R"({ "type": "Canvas", "fields": { "referenceHeight": 0 } })", "field \"referenceHeight\": must be above 0"},
    };
    for (const Case& c : cases) {
        // The scene name is reused, so the later cases pass only if the load reads the text added
        // last. Each component is a complete JSON object that fits between the opening and closing
        // pieces.
        test.AddScene("Bad",
                      std::string(R"({ "objects": [ { "name": "Widget", "components": [ )") + c.component + " ] } ] }");
        const std::string message = test.LoadScene("Bad");
        EXPECT_THAT(message, HasSubstr(c.message)) << c.component;
        // The message has to name the object as well as the field, so that an author can find the
        // widget in a large scene.
        EXPECT_THAT(message, HasSubstr("Widget")) << c.component;
    }
}

TEST_F(LayoutTest, AnAlignmentSetByCodeThatIsUnknownCountsAsCentre) {
    auto& label = *test.Find("Canvas/Bar/Label").GetComponent<ui::Text>();
    EXPECT_EQ(label.Alignment(), ui::TextAlignment::Center);
    label.alignment = "right";
    EXPECT_EQ(label.Alignment(), ui::TextAlignment::Right);
    // Set while the label is right-aligned, so this also shows that an unknown word falls back to
    // centre and does not keep the previous alignment. Authored text is stricter: there an unknown
    // word stops the load.
    label.alignment = "justified";
    EXPECT_EQ(label.Alignment(), ui::TextAlignment::Center);
}

}  // namespace

// Stands outside the fixture, so it registers the types and builds its world itself. The steps
// build on each other: B stays hidden from its SetActive(false) to the end.
TEST(HorizontalLayoutGroupTest, ARowIsCentredOnItsActiveChildrenWhoKeepTheirOwnSize) {
    ui::RegisterUiTypes();
    testing_support::TestWorld test;
    // A 600-wide row from x 240 to 840; the children are 100, 200 and 50 wide with 20 between.
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Row", "components": [
            { "type": "RectTransform", "fields": { "offsetMin": [-300, -50, 0], "offsetMax": [300, 50, 0] } },
            { "type": "HorizontalLayoutGroup", "fields": { "spacing": 20 } } ],
            "children": [
              { "name": "A", "components": [ { "type": "RectTransform", "fields": {
                "anchorMin": [0, 0, 0], "anchorMax": [0, 1, 0],
                "offsetMin": [0, 0, 0], "offsetMax": [100, 0, 0] } } ] },
              { "name": "B", "components": [ { "type": "RectTransform", "fields": {
                "anchorMin": [0.5, 0.25, 0], "anchorMax": [0.5, 0.75, 0],
                "offsetMin": [-100, 0, 0], "offsetMax": [100, 0, 0] } } ] },
              { "name": "C", "components": [ { "type": "RectTransform", "fields": {
                "anchorMin": [1, 0, 0], "anchorMax": [1, 1, 0],
                "offsetMin": [-50, 0, 0], "offsetMax": [0, 0, 0] } } ] } ] } ] } ] })");
    const ScreenSize screen{1080, 1920};
    const auto rectOf = [&](const char* path) { return ScreenRect(test.Find(path), screen); };

    // 100 + 20 + 200 + 20 + 50 = 390 wide, from 345 to 735; each keeps its own height.
    ExpectRect(rectOf("Canvas/Row/A"), {345, 910, 445, 1010}, "all shown: A");
    // The row replaces only the horizontal placement. B's y anchors still count: 0.25 and 0.75 of
    // the 100-high row give 935 to 985.
    ExpectRect(rectOf("Canvas/Row/B"), {465, 935, 665, 985}, "all shown: B");
    ExpectRect(rectOf("Canvas/Row/C"), {685, 910, 735, 1010}, "all shown: C");

    // A hidden child gives up both its width and one gap: 100 + 20 + 50 = 170, starting at 540 -
    // 85 = 455.
    test.Find("Canvas/Row/B").SetActive(false);
    ExpectRect(rectOf("Canvas/Row/A"), {455, 910, 555, 1010}, "B hidden: 170 wide from 455");
    ExpectRect(rectOf("Canvas/Row/C"), {575, 910, 625, 1010}, "B hidden: C");

    test.Find("Canvas/Row/A").SetActive(false);
    ExpectRect(rectOf("Canvas/Row/C"), {515, 910, 565, 1010}, "alone: centred");

    test.Find("Canvas/Row/A").SetActive(true);
    test.Find("Canvas/Row/A").GetTransform().SetLocalScale({2, 1, 1});
    // C stays where it was with A unscaled, because the row measures A as 100 wide, not 200. The
    // two now overlap between 575 and 605.
    ExpectRect(rectOf("Canvas/Row/C"), {575, 910, 625, 1010}, "a grown neighbour does not push it");
    ExpectRect(rectOf("Canvas/Row/A"), {405, 910, 605, 1010}, "it grows about its place in the row");
}
