#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputSystem.h"
#include "platform/ui/BackKeyHandler.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::Probe;

// Two dialogs listed topmost first, Upper over Lower, each adding its own amount to the counter when
// the key closes it; going back adds 100. Held is a dialog that must be answered.
class BackKeyHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Registry::Global().Register<Probe>();
        ui::RegisterUiTypes();
        test.World().AddSystem(input);
        Load();
    }
    void TearDown() override { test.World().RemoveSystem(input); }

    /// Loads the scene and shows it for a frame.
    void Load() {
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Counter", "components": [ { "type": "Probe" } ] },
            { "name": "Upper", "active": false }, { "name": "Lower", "active": false },
            { "name": "Held", "active": false },
            { "name": "Back", "components": [
              { "type": "BackKeyHandler", "fields": { "onBack": [
                { "target": "Counter", "component": "Probe", "operation": "Add", "argument": 100 } ] } },
              { "type": "BackKeyDialog", "fields": { "dialog": "Held", "onClose": [] } },
              { "type": "BackKeyDialog", "fields": { "dialog": "Upper", "onClose": [
                { "target": "Counter", "component": "Probe", "operation": "Add", "argument": 1 } ] } },
              { "type": "BackKeyDialog", "fields": { "dialog": "Lower", "onClose": [
                { "target": "Counter", "component": "Probe", "operation": "Add", "argument": 10 } ] } } ] } ] })");
        test.Step();
    }

    /// Presses the key once and returns what the counter gained.
    int Escape() {
        const int before = test.On<Probe>("Counter").count;
        input.PressKey("Escape");
        test.Step();
        return test.On<Probe>("Counter").count - before;
    }

    testing_support::TestWorld test;
    input::InputSystem input;
};

TEST_F(BackKeyHandlerTest, EachPressClosesTheFirstOpenDialogListedOrElseGoesBack) {
    EXPECT_EQ(Escape(), 100) << "nothing open: back";

    test.Find("Upper").SetActive(true);
    test.Find("Lower").SetActive(true);
    EXPECT_EQ(Escape(), 1) << "only the first open one, listed first";
    test.Find("Upper").SetActive(false);
    EXPECT_EQ(Escape(), 10);

    test.Find("Back").GetComponentsInChildren<ui::BackKeyDialog>()[2]->SetEnabled(false);
    EXPECT_EQ(Escape(), 100) << "a disabled entry is passed over";

    test.Find("Held").SetActive(true);
    test.Find("Upper").SetActive(true);
    EXPECT_EQ(Escape(), 0) << "a dialog with nothing to close it holds the key";

    test.Step();
    EXPECT_EQ(test.On<Probe>("Counter").count, 211) << "no key, nothing happens";
}

TEST_F(BackKeyHandlerTest, AKeyPressedBeforeANewSceneWasShownDoesNotActInIt) {
    input.PressKey("Escape");
    Load();  // the key was fed while the scene before was still on screen
    EXPECT_EQ(test.On<Probe>("Counter").count, 0);
    EXPECT_EQ(Escape(), 100);
}

TEST_F(BackKeyHandlerTest, AnEntryWithoutItsDialogStopsTheLoadNamingTheField) {
    test.AddScene("Bad", R"({ "objects": [ { "name": "Back", "components": [ { "type": "BackKeyDialog" } ] } ] })");
    const std::string message = test.LoadScene("Bad");
    EXPECT_THAT(message, testing::HasSubstr("BackKeyDialog"));
    EXPECT_THAT(message, testing::HasSubstr("field \"dialog\""));
}

}  // namespace
