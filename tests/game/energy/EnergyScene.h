#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/effects/EffectsTypes.h"
#include "game/energy/EnergyTypes.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "game/text/TextTranslationLoader.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/game/ads/AdsScene.h"

namespace energy_testing {

inline constexpr engine::Ticks kSecond = engine::kTicksPerSecond;
inline constexpr engine::Ticks kMinute = engine::kTicksPerMinute;

/// The scripted SDK's ad world with the energy types known. Guarded saves draw their seeds from a
/// seeded source, since the components themselves draw nothing.
class EnergyScene : public ::testing::Test, public ads_testing::AdsWorld {
protected:
    EnergyScene() {
        game::RegisterEnergyTypes();
        game::RegisterEffectsTypes();
        game::RegisterTextTypes();
        SetConsent(game::EUCookieConsentManager::CONSENT_PERSONALIZED_ADS);
    }

    /// A save of its own with personalised ads allowed, as the menu's consent flow leaves it, and
    /// energy units (see GiveEnergy); -1 for a player before the intro.
    void FreshSave(int energy) {
        test.Prefs().DeleteAll();
        SetConsent(game::EUCookieConsentManager::CONSENT_PERSONALIZED_ADS);
        if (energy >= 0) GiveEnergy(energy);
    }

    /// A player past the intro and the disclaimer with count units. Using a unit from a full meter
    /// starts the refill interval now, so below 5 the next unit is 30 minutes away.
    static void GiveEnergy(int count) {
        game::GameProgress::SetIntroCutscenePlayed(true);
        game::EnergyManager::InitializeEnergy();
        game::GameProgress::SetDisclaimerShown(true);
        while (game::EnergyManager::GetEnergy() > count) game::EnergyManager::UseEnergy();
        while (game::EnergyManager::GetEnergy() < count) game::EnergyManager::AddEnergy(1);
    }

    /// Frames of frameTime real time, the clock moving on after each.
    void Play(engine::Ticks duration, float frameTime = 0.1f) {
        const auto perFrame = static_cast<engine::Ticks>(frameTime * static_cast<float>(kSecond));
        for (engine::Ticks played = 0; played < duration; played += perFrame) Frame(frameTime);
    }
    void Frame(float frameTime = 0.1f) {
        test.Step(1, frameTime);
        test.Clock().Advance(static_cast<engine::Ticks>(frameTime * static_cast<float>(kSecond)));
    }
    /// The pre-level parts in small: count and countdown labels, the gate, the monitor and its two
    /// buttons, free energy, the rewarded manager wired to them, and the banner. Scene events of the
    /// manager go where the shipped scene sends them.
    void LoadPreLevelParts() {
        Load(R"(
            {"name": "Count", "components": [{"type": "Text"}, {"type": "EnergyTextUI"}]},
            {"name": "Countdown", "components": [{"type": "Text"},
                {"type": "EnergyTimeToRefillTextUI", "fields": {"energyTextUIToRefresh": "Count"}}]},
            {"name": "Play", "components": [{"type": "Button"}]},
            {"name": "Free", "components": [
                {"type": "Button", "fields": {"onClick": )" +
             Calls("FreeEnergy", "PreLevelFreeEnergyManager", "OnFreeEnergyButtonClicked") + R"(}},
                {"type": "ContinuousExpandAndShrink2D", "enabled": false}]},
            {"name": "Gate", "components": [{"type": "PreLevel", "fields": {"flowchart": "Flow"}}]},
            {"name": "Monitor", "components": [{"type": "PreLevelEnergyMonitor", "fields": {
                "buttonPlay": "Play", "freeEnergyButton": "Free", "admobRewardedAdManager": "Ads"}}]},
            {"name": "FreeEnergy", "components": [{"type": "PreLevelFreeEnergyManager", "fields": {
                "flowchart": "Flow", "preLevelEnergyMonitor": "Monitor", "admobRewardedAdManager": "Ads"}}]},
            {"name": "Ads", "components": [{"type": "AdmobRewardedAdManager", "fields": {
                "onAdLoaded": [)" +
             Call("FreeEnergy", "PreLevelFreeEnergyManager", "RewardedAdReady") + ", " +
             Call("Monitor", "PreLevelEnergyMonitor", "RefreshButton") + R"(],
                "onRewardReceived": )" +
             Calls("FreeEnergy", "PreLevelFreeEnergyManager", "OnRewardReceived") + R"(,
                "onAdIncomplete": )" +
             Calls("FreeEnergy", "PreLevelFreeEnergyManager", "AdNotFinished") + R"(,
                "onShowAdCalledButAdNotLoaded": )" +
             Calls("FreeEnergy", "PreLevelFreeEnergyManager", "AdUnavailable") + R"(}}]},
            {"name": "Banner", "components": [{"type": "AdmobOutOfEnergyBanner"}]})");
    }
    static std::string Call(const std::string& target, const std::string& component, const std::string& operation) {
        return R"({"target": ")" + target + R"(", "component": ")" + component + R"(", "operation": ")" + operation +
               R"("})";
    }
    static std::string Calls(const std::string& target, const std::string& component, const std::string& operation) {
        return "[" + Call(target, component, operation) + "]";
    }
    std::string Label(const std::string& path) { return On<ui::Text>(path).text; }
    bool Interactable(const std::string& path) { return On<ui::Button>(path).interactable; }

    engine::SeededRandom seeds{15};
    engine::ScopedService<engine::RandomSource> guardSeeds{seeds};
};

}  // namespace energy_testing
