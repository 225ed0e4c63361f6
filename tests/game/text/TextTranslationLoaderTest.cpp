/*
 * Runs scenes in a test world to check the component that fills a Text label from the language
 * table. The scenes go in as JSON, frames are advanced by hand, and the label is read before and
 * after. Mistakes in a scene must stop the load with a message, while the same mistake made from
 * code is met at run time and logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/text/Language.h"
#include "game/text/TextTranslationLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using testing::HasSubstr;

class TextTranslationLoaderTest : public ::testing::Test {
protected:
    // The types must be registered before a scene is loaded, because the JSON refers to components
    // by their type names.
    void SetUp() override {
        ui::RegisterUiTypes();
        game::RegisterTextTypes();
    }

    // The reference points at the live component's own text, so it is good only while that object
    // exists.
    const std::string& LabelOf(const char* path) { return test.Find(path).GetComponent<ui::Text>()->text; }

    testing_support::TestWorld test;
};

TEST_F(TextTranslationLoaderTest, FillsItsLabelBeforeTheFirstFrameAndThenLeavesItAlone) {
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Title", "components": [ { "type": "Text", "fields": { "text": "placeholder" } },
                                           { "type": "TextTranslationLoader", "fields": { "languageStringIndex": 20 } } ] },
        { "name": "Zero", "components": [ { "type": "Text" }, { "type": "TextTranslationLoader" } ] },
        { "name": "Later", "active": false, "components": [
          { "type": "Text" }, { "type": "TextTranslationLoader", "fields": { "languageStringIndex": 39 } } ] } ] })");
    EXPECT_EQ(LabelOf("Title"), "placeholder") << "not before its first frame";

    test.Step();
    EXPECT_EQ(LabelOf("Title"), game::Language::GetString(20)) << "markup and line breaks as stored";
    EXPECT_EQ(LabelOf("Zero"), "Capacity: ") << "entry 0 when none is set";
    EXPECT_EQ(LabelOf("Later"), "") << "an inactive object waits";

    // The label is filled once. Other code may change it later, and three more frames must not
    // bring the table's text back.
    test.Find("Title").GetComponent<ui::Text>()->text = "changed";
    test.Step(3);
    EXPECT_EQ(LabelOf("Title"), "changed");

    // For an object that starts inactive, the first frame is the one after its activation, so the
    // label is filled only now.
    test.Find("Later").SetActive(true);
    test.Step();
    EXPECT_EQ(LabelOf("Later"), "Daily Rewards");
}

TEST_F(TextTranslationLoaderTest, BadAuthoringStopsTheLoadNamingTheObject) {
    struct Case {
        const char* components;
        const char* message;
    };
    // 68 and -1 lie just outside the table on either side. The third case has a valid index but no
    // Text beside the loader.
    const Case cases[] = {
        {R"({ "type": "Text" }, { "type": "TextTranslationLoader", "fields": { "languageStringIndex": 68 } })",
         "field \"languageStringIndex\": 68 is not an entry of the text table (0 to 67)"},
        {R"({ "type": "Text" }, { "type": "TextTranslationLoader", "fields": { "languageStringIndex": -1 } })",
         "field \"languageStringIndex\": -1 is not an entry"},
        {R"({ "type": "TextTranslationLoader", "fields": { "languageStringIndex": 4 } })",
         "its object has no Text to fill"},
    };
    for (const Case& c : cases) {
        // The fragment is wrapped in a scene with a single object named Label, the name that the
        // message has to contain.
        test.AddScene("Bad",
                      std::string(R"({ "objects": [ { "name": "Label", "components": [ )") + c.components + " ] } ] }");
        const std::string message = test.LoadScene("Bad");
        EXPECT_THAT(message, HasSubstr(c.message)) << c.components;
        EXPECT_THAT(message, HasSubstr("Label")) << c.components;
    }
}

TEST_F(TextTranslationLoaderTest, ALoaderAddedByCodeWithoutALabelLogsAndDoesNothing) {
    // An object made in code does not pass through the checks of a scene load, so the missing Text
    // comes to light when the component first runs. The frame must then complete with a log entry
    // instead of an error.
    engine::GameObject& bare = test.World().CreateObject("Bare");
    bare.AddComponent<game::TextTranslationLoader>();
    test.Step();
    EXPECT_TRUE(test.Log().Contains("TextTranslationLoader on \"Bare\": no Text on its object"));
}

}  // namespace
