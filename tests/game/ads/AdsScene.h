#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdmobStatic.h"
#include "game/ads/AdsTypes.h"
#include "game/state/EUCookieConsentManager.h"
#include "platform/ads/Sdk.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/Probe.h"
#include "tests/support/ScriptedAdsSdk.h"
#include "tests/support/TestWorld.h"

namespace ads_testing {

/// A test world with the scripted SDK installed, fresh start-up flags and shipped-style ad ids.
/// Scene events of the components under test say their own name to the probe on "Events".
class AdsWorld {
public:
    AdsWorld() {
        game::RegisterAdsTypes();
        flowchart::RegisterFlowchartTypes();
        ui::RegisterUiTypes();
        engine::Registry::Global().Register<testing_support::Probe>();
        game::AdmobStatic::mobileAdsInitialized = false;
        game::AdmobStatic::mobileAdsInitializing = false;
        EXPECT_EQ(game::AdmobStatic::ParseSettings(R"({"appId": "house~app", "rewardedAdUnitId": "rewarded-unit",
            "interstitialAdUnitId": "interstitial-unit", "bannerAdUnitId": "banner-unit"})",
                                                   "ads.json"),
                  std::nullopt);
    }

    /// A scene event field that reports name to the probe.
    static std::string Reports(const std::string& name) {
        return R"([{"target": "Events", "component": "Probe", "operation": "Say", "argument": ")" + name + R"("}])";
    }
    /// The scene's objects: the probe, a flowchart without blocks, then the given ones.
    void Load(const std::string& objects) {
        test.LoadSceneJson(R"({"objects": [
            {"name": "Events", "components": [{"type": "Probe"}]},
            {"name": "Flow", "components": [{"type": "Flowchart"}]})" +
                           (objects.empty() ? "" : ", " + objects) + "]}");
    }
    /// The events reported so far, taken: each call sees only what happened since the last.
    std::vector<std::string> Events() {
        auto& calls = test.Find("Events").GetComponent<testing_support::Probe>()->calls;
        std::vector<std::string> taken;
        for (const std::string& call : calls) taken.push_back(call.substr(4));  // without "Say "
        calls.clear();
        return taken;
    }
    std::vector<std::string> Messages() {
        return test.Find("Flow").GetComponent<flowchart::Flowchart>()->ReceivedMessages();
    }
    template <class T>
    T& On(std::string_view path) {
        return test.On<T>(path);
    }
    void SetConsent(int value) { game::EUCookieConsentManager::SetConsent(value); }
    std::vector<std::string> TakeCalls() { return std::exchange(*sdk.calls, {}); }

    testing_support::TestWorld test;
    testing_support::ScriptedAdsSdk sdk;
    ads::ScopedSdk installed{sdk};
};

class AdsScene : public ::testing::Test, public AdsWorld {};

}  // namespace ads_testing
