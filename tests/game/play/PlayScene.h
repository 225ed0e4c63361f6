/*
 * Sets up the world in which the play tests run and the helpers they drive it with. SetUp
 * registers the component types and stores the scene as text; Open builds the objects from it, and
 * a second Open builds them anew while the saved player state stays. Tests therefore write saved
 * state first, open the scene after that, and then press buttons and step time. The helpers look
 * objects up by path at each call, so they keep working after a reload, but need a loaded scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdmobRewardedAdManager.h"
#include "game/ads/AdsTypes.h"
#include "game/effects/ColorFlash.h"
#include "game/effects/EffectsTypes.h"
#include "game/effects/ExpandShrink2D.h"
#include "game/effects/MoveTo.h"
#include "game/energy/EnergyTypes.h"
#include "game/play/CapacityUpgradeUI.h"
#include "game/play/GameMaster.h"
#include "game/play/GuideManager.h"
#include "game/play/MicrowavePlate.h"
#include "game/play/Microwaveable.h"
#include "game/play/MicrowaveableTarget.h"
#include "game/play/PlayTypes.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "platform/ads/Sdk.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/ScriptedAdsSdk.h"
#include "tests/support/TestWorld.h"

namespace play_testing {

/// The play scene in small: a controller with eleven item buttons, labels, dialogs, lights, the
/// speed button, a tutorial with auto start, the capacity prompt with its rewarded-ad manager on a
/// scripted ad SDK, and the two energy displays.
/// Guarded saves draw their seeds from a seeded source, since the controller itself draws nothing.
class PlayScene : public ::testing::Test {
protected:
    // Fifty of these make one second of cycle time at normal speed.
    static constexpr float kStep = engine::FrameTime::kPhysicsStep;

    // Type registration comes first because the loader builds components from the type names in
    // the JSON. It runs again for each test on a registry shared by the whole process. The scene
    // is only stored here, which leaves a test room to write saved state before Open.
    void SetUp() override {
        ui::RegisterUiTypes();
        audio::RegisterAudioTypes();
        render::RegisterRenderTypes();
        engine::Registry::Global().Register<flowchart::Flowchart>();  // its commands are not needed here
        game::RegisterPlayTypes();
        game::RegisterEffectsTypes();
        game::RegisterAdsTypes();
        game::RegisterEnergyTypes();
        // The clip names that the Master object uses in the scene; the name given to a new sound
        // field there belongs in this list too.
        for (const char* clip : {"start", "oven", "done", "yes", "no", "short", "click", "ask", "sorry", "special"}) {
            sounds.Clips().Add({clip, 1.0f});
        }
        // The world uses the fixture's own audio system and does not own it, so TearDown takes it
        // out again.
        test.World().AddSystem(sounds);
        // Target names this template as the object it spawns. Its tag is the one under which coins
        // are counted when the oven stops.
        test.AddTemplate("Coin", R"({ "object": { "name": "Coin", "tag": "Coin" } })");
        test.AddScene("Play", SceneJson());
    }

    void TearDown() override { test.World().RemoveSystem(sounds); }

    /// A player past the intro and the disclaimer, with 7 energy units and the given money.
    void NewPlayer(float money) {
        // Goes to the saved state and not to objects, so it works before Open and has to be there
        // for the scene's first frame to show it.
        game::GameProgress::SetIntroCutscenePlayed(true);
        // Seven units are above the maximum: two uses bring the count down to it, and the third
        // starts the refill clock.
        game::EnergyManager::InitializeEnergy();
        game::GameProgress::SetDisclaimerShown(true);
        game::GameProgress::SetMoney(money);
    }

    void UseAllEnergy() {
        // UseEnergy tells whether it took a unit, so the work is done in the condition: after
        // NewPlayer seven calls succeed and the eighth ends the loop.
        while (game::EnergyManager::UseEnergy()) {
        }
    }

    /// Loads (or reloads) the scene and runs its first frame.
    void Open(float firstFrame = kStep) {
        // LoadScene returns the error text, empty when the scene loaded. ASSERT_EQ returns from
        // the function it stands in, so this helper has to return void.
        ASSERT_EQ(test.LoadScene("Play"), "");
        // Labels and buttons are read right after Open, so a frame has to have run by then.
        test.Step(1, firstFrame);
    }

    /// Presses start and plays the flowchart's part: the oven starts.
    void StartOven() {
        // The press takes the energy unit and sends the start messages; the second call sets the
        // cycle going. It is made whatever the press did, so the player needs a unit of energy.
        Master().StartButtonClicked();
        Master().StartMicrowaving();
    }

    /// Runs physics steps, one per frame, until the cycle stops or the limit is hit.
    void RunCycleToEnd() {
        // A cycle of 18.5 s takes about 925 steps of 0.02 s, and fewer in fast-forward. Reaching
        // the limit is not reported, so a caller that relies on the end checks for it.
        for (int i = 0; i < 2000 && Master().IsMicrowaving(); ++i) {
            test.Step();
        }
    }

    // Dereferences what it finds, so the scene must be open. Fetched anew each time: a reference
    // kept across a second Open would point to an object of the old scene.
    game::GameMaster& Master() { return *test.Find("Master").GetComponent<game::GameMaster>(); }
    game::CapacityUpgradeUI& Upgrade() { return *test.Find("Upgrade").GetComponent<game::CapacityUpgradeUI>(); }
    game::GuideManager& Guide() { return *test.Find("Guide").GetComponent<game::GuideManager>(); }
    const std::vector<std::string>& Messages() {
        return test.Find("Flowchart").GetComponent<flowchart::Flowchart>()->ReceivedMessages();
    }
    audio::AudioSource& Speaker() { return *test.Find("Master").GetComponent<audio::AudioSource>(); }
    std::string Label(std::string_view path) { return test.Find(path).GetComponent<ui::Text>()->text; }
    std::string ItemLabel(int item) { return Label("Items/Item" + std::to_string(item) + "/Label"); }
    ui::Image& ItemImage(int item, std::string_view part) {
        return *test.Find("Items/Item" + std::to_string(item) + "/" + std::string(part)).GetComponent<ui::Image>();
    }
    // Reads the object's own flag and not its parents': Speed/Fast counts as active even while
    // Speed is hidden.
    bool Active(std::string_view path) { return test.Find(path).ActiveSelf(); }
    bool Shining(std::string_view path) { return test.Find(path).GetComponent<render::Light>()->IsShining(); }
    template <class T>
    T& On(std::string_view path) {
        return test.On<T>(path);
    }

    audio::AudioSystem sounds;  // outlives the world that uses it
    // Declared before the world, like the guard below that installs it, and so destroyed after it:
    // ads are still there while the world is taken down.
    testing_support::ScriptedAdsSdk ads;
    ads::ScopedSdk installedAds{ads};
    testing_support::TestWorld test;
    // A fixed seed gives the same draws in every run. The source stands before the guard that
    // installs it because members are destroyed in reverse order.
    engine::SeededRandom seeds{7};
    engine::ScopedService<engine::RandomSource> guardSeeds{seeds};

private:
    // The item entries are made in a loop and set into one fixed text, which refers to objects by
    // path. Order does not matter to these references: Upgrade and Display name Master, which
    // comes last.
    static std::string SceneJson() {
        std::string items;
        // Six lists of paths that grow together: entry i of each belongs to item i, so the
        // controller gets a button, its pictures and its label under the same index.
        std::string buttons, bases, pictures, locks, unlocks, labels;
        for (int i = 0; i < game::GameProgress::kItemCount; ++i) {
            // The opening quote is part of this piece and the closing one comes with the suffix:
            // for item 3 and /Lock the result is "Items/Item3/Lock" in quotes.
            const std::string path = "\"Items/Item" + std::to_string(i);
            // JSON allows no comma before the first entry.
            const std::string comma = i == 0 ? "" : ", ";
            items += comma + R"({ "name": "Item)" + std::to_string(i) + R"(", "components": [ { "type": "Button" } ],
                "children": [
                { "name": "Base", "components": [ { "type": "Image" },
                                                  { "type": "ButtonEffectLocked", "enabled": false } ] },
                { "name": "Picture", "components": [ { "type": "Image" } ] },
                { "name": "Lock", "components": [ { "type": "Image" } ] },
                { "name": "Unlock", "components": [ { "type": "Image" } ] },
                { "name": "Label", "components": [ { "type": "Text" } ] } ] })";
            buttons += comma + path + "\"";
            bases += comma + path + "/Base\"";
            pictures += comma + path + "/Picture\"";
            locks += comma + path + "/Lock\"";
            unlocks += comma + path + "/Unlock\"";
            labels += comma + path + "/Label\"";
        }
        // What a run switches on starts disabled here: the door's MoveTo, the target, the plate,
        // the thrown item and the lights RunLight and PostLight. The panels and hints start
        // inactive, so a test sees them only once something has opened them. The ad manager
        // reaches Upgrade through four callbacks that give component and operation by name, so
        // renaming one of those operations means changing this text as well.
        return R"({ "objects": [
            { "name": "Flowchart", "components": [ { "type": "Flowchart" } ] },
            { "name": "Guide", "components": [ { "type": "GuideManager", "fields": {
                "swipeGuideAutoStart": true, "swipeGuideImage": "SwipeHint",
                "swipeGuideStartPos": "SwipeFrom", "swipeGuideEndPos": "SwipeTo",
                "tapGuideImage": "TapHint", "tapGuideStartPos": "TapFrom", "tapGuideEndPos": "TapTo" } } ] },
            { "name": "SwipeHint", "active": false, "components": [ { "type": "Image", "fields": {
                "color": [0.2, 0.4, 0.6, 0.5] } } ] },
            { "name": "SwipeFrom", "position": [0, 0, 0] },
            { "name": "SwipeTo", "position": [3, 0, 0] },
            { "name": "TapHint", "active": false, "components": [ { "type": "Image" }, { "type": "RectTransform",
                "fields": { "offsetMin": [-10, -10, 0], "offsetMax": [10, 10, 0] } } ] },
            { "name": "TapFrom", "components": [ { "type": "RectTransform", "fields": {
                "offsetMin": [0, 0, 0], "offsetMax": [0, 0, 0] } } ] },
            { "name": "TapTo", "components": [ { "type": "RectTransform", "fields": {
                "offsetMin": [100, 0, 0], "offsetMax": [100, 0, 0] } } ] },
            { "name": "Thrower" },
            { "name": "Start", "components": [ { "type": "Button" } ] },
            { "name": "Quit", "components": [ { "type": "Button" } ] },
            { "name": "Door", "components": [ { "type": "MoveTo", "enabled": false,
                                                 "fields": { "target": "DoorShut" } } ] },
            { "name": "DoorShut", "position": [1, 0, 0] },
            { "name": "Target", "components": [ { "type": "MicrowaveableTarget", "enabled": false,
                "fields": { "objectToSpawn": "Coin", "gameMaster": "Master" } } ] },
            { "name": "Plate", "components": [ { "type": "MicrowavePlate", "enabled": false } ] },
            { "name": "Thrown", "tag": "Microwaveable",
              "components": [ { "type": "Microwaveable", "enabled": false } ] },
            { "name": "PreLight", "components": [ { "type": "Light" } ] },
            { "name": "RunLight", "components": [ { "type": "Light", "enabled": false } ] },
            { "name": "PostLight", "components": [ { "type": "Light", "enabled": false } ] },
            { "name": "Display", "components": [ { "type": "OvenDisplay", "fields": { "gameMaster": "Master" } } ] },
            { "name": "Glow", "components": [ { "type": "MeshRenderer" },
                                              { "type": "GlowWithLight", "fields": { "light": "RunLight" } } ] },
            { "name": "QuitPrompt", "active": false },
            { "name": "Speed", "active": false,
              "children": [ { "name": "Fast" }, { "name": "Normal", "active": false } ] },
            { "name": "Energy", "components": [ { "type": "Text" }, { "type": "EnergyTextUI" } ] },
            { "name": "Refill", "components": [ { "type": "Text" }, { "type": "EnergyTimeToRefillTextUI" } ] },
            { "name": "Upgrade", "components": [ { "type": "CapacityUpgradeUI", "fields": {
                "upgradeDiscountPanel": "DiscountPrompt", "upgradeNoDiscountPanel": "PlainPrompt",
                "modalDialogPanel": "Modal", "modalDialogText": "Modal/Text",
                "wideModalDialogPanel": "WideModal", "wideModalDialogText": "WideModal/Text",
                "gameMaster": "Master", "guideManager": "Guide",
                "upgradeDiscountText": "DiscountPrompt/Text", "upgradeNoDiscountText": "PlainPrompt/Text",
                "admobRewardedAdManager": "Ads" } } ] },
            { "name": "DiscountPrompt", "active": false,
              "children": [ { "name": "Text", "components": [ { "type": "Text" } ] } ] },
            { "name": "PlainPrompt", "active": false,
              "children": [ { "name": "Text", "components": [ { "type": "Text" } ] } ] },
            { "name": "WideModal", "active": false,
              "children": [ { "name": "Text", "components": [ { "type": "Text" } ] } ] },
            { "name": "Ads", "components": [ { "type": "AdmobRewardedAdManager", "fields": {
                "onAdLoaded": [ { "target": "Upgrade", "component": "CapacityUpgradeUI",
                                  "operation": "RewardedAdReady" } ],
                "onRewardReceived": [ { "target": "Upgrade", "component": "CapacityUpgradeUI",
                                        "operation": "DiscountObtainedAfterAd" } ],
                "onAdIncomplete": [ { "target": "Upgrade", "component": "CapacityUpgradeUI",
                                      "operation": "OnRewardedAdIncomplete" } ],
                "onShowAdCalledButAdNotLoaded": [ { "target": "Upgrade", "component": "CapacityUpgradeUI",
                                                    "operation": "ShowRewardedAdUnavailableDialog" } ] } } ] },
            { "name": "Coins",
              "components": [ { "type": "Text" }, { "type": "TextEffectNotEnough", "enabled": false } ] },
            { "name": "Capacity",
              "components": [ { "type": "Text" }, { "type": "TextEffectNotEnough", "enabled": false } ],
              "children": [ { "name": "Pulse",
                              "components": [ { "type": "ButtonEffectExpandShrink2D", "enabled": false } ] } ] },
            { "name": "UnlockPrompt", "active": false,
              "children": [ { "name": "Text", "components": [ { "type": "Text" } ] } ] },
            { "name": "Modal", "active": false,
              "children": [ { "name": "Text", "components": [ { "type": "Text" } ] } ] },
            { "name": "Celebration", "active": false },
            { "name": "Items", "children": [ )" +
               items + R"( ] },
            { "name": "Master", "components": [ { "type": "AudioSource" }, { "type": "GameMaster", "fields": {
                "guideManager": "Guide", "capacityUpgradeUI": "Upgrade", "flowchart": "Flowchart",
                "thrower": "Thrower", "startButton": "Start", "quitButton": "Quit",
                "enableMoveToOnMicrowave": ["Door"], "microwaveableTarget": "Target", "microwavePlate": "Plate",
                "preMicrowaveLight": "PreLight", "microwaveLight": "RunLight", "postMicrowaveLight": "PostLight",
                "startMicrowaveButtonSound": "start", "microwaveSound": "oven", "postMicrowaveSound": "done",
                "positiveClickSound": "yes", "negativeClickSound": "no", "quitPromptPanel": "QuitPrompt",
                "speedButton": "Speed", "speedButtonFastForwardImage": "Speed/Fast",
                "speedButtonNormalSpeedImage": "Speed/Normal", "energyTextUI": "Energy",
                "energyTimeToRefillTextUI": "Refill",
                "microwaveableButton": [)" +
               buttons + R"(],
                "microwaveableButtonBaseImage": [)" +
               bases + R"(],
                "microwaveableButtonItemImage": [)" +
               pictures + R"(],
                "microwaveableButtonLockedImage": [)" +
               locks + R"(],
                "microwaveableButtonUnlockImage": [)" +
               unlocks + R"(],
                "microwaveableInventoryText": [)" +
               labels + R"(],
                "coinText": "Coins", "capacityText": "Capacity",
                "unlockPromptPanel": "UnlockPrompt", "unlockPromptText": "UnlockPrompt/Text",
                "modalDialogPanel": "Modal", "modalDialogText": "Modal/Text",
                "enableOnSpecialItemSpawn": ["Celebration"],
                "notEnoughSound": "short", "microwaveableButtonClick": "click", "questionSound": "ask",
                "negativeModalSound": "sorry", "specialItemSound": "special" } } ] }
        ] })";
    }
};

}  // namespace play_testing
