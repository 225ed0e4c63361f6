// Opens the input as a saved game and reads it as the game does on a visit: every value the stores
// keep (money, capacity and its price, unlocks, story levels, energy and its refill, the daily
// reward calendar, consent, sound switches, rating, special items) and the router's choice of the
// next scene, at a fixed time. Values edited by hand or torn must read as their fallbacks, never
// overflow, and leave prices and amounts the game can show.

#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/flow/NextSceneManager.h"
#include "game/state/DailyCoinRewardManager.h"
#include "game/state/EUCookieConsentManager.h"
#include "game/state/EndOfGameSaveFileDeleteManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "game/state/RatingManager.h"
#include "game/state/SoundSettings.h"
#include "game/state/SpecialItemManager.h"
#include "game/state/StoryLane.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/prefs/CurrentPreferences.h"
#include "platform/prefs/FilePreferenceStore.h"

namespace {

void ReadProgress() {
    using game::GameProgress;
    if (!std::isfinite(GameProgress::GetMoney()) || !std::isfinite(GameProgress::GetCumulativeMoney())) {
        fuzz::Fail("the money reads as a number the game cannot show");
    }
    if (GameProgress::GetCapacity() < 1) fuzz::Fail("the oven's capacity reads below one item");
    if (!std::isfinite(GameProgress::GetIncrementCapacityCost()) || !std::isfinite(GameProgress::GetFireCapacity())) {
        fuzz::Fail("a capacity price reads as a number the game cannot show");
    }
    for (int item = 0; item <= 10; ++item) GameProgress::GetMicrowaveableUnlocked(item);
    GameProgress::IntroCutscenePlayed();
    GameProgress::DisclaimerShown();
    GameProgress::GetUnlockedCutsceneLevel();
    GameProgress::GetCompletedCutsceneLevel();
    GameProgress::GetFireCapacityLevel();
}

void ReadEnergyAndRewards() {
    using game::DailyCoinRewardManager;
    using game::EnergyManager;
    EnergyManager::UpdateEnergy();
    if (EnergyManager::GetEnergy() < 0) fuzz::Fail("the energy reads below none");
    if (EnergyManager::GetTicksToNextEnergy() < 0) fuzz::Fail("the wait for the next energy unit reads negative");
    DailyCoinRewardManager::GetCurrentDay();
    DailyCoinRewardManager::GetCompletedDays();
    DailyCoinRewardManager::RewardAvailable();
    if (DailyCoinRewardManager::GetNextRewardAmount() < 0) fuzz::Fail("the next daily reward reads negative");
    DailyCoinRewardManager::GetTicksToNextReward();
}

void ReadSettings() {
    game::EUCookieConsentManager::GetConsent();
    game::EUCookieConsentManager::CanLoadPersonalizedAds();
    game::EUCookieConsentManager::CanLoadNonPersonalizedAds();
    game::SoundSettings::IsSFXOn();
    game::SoundSettings::IsBGMOn();
    game::RatingManager::ShouldAskRating();
    game::EndOfGameSaveFileDeleteManager::CanDelete();
    game::StoryLane::GetStoryLane();
    game::SpecialItemManager::SpecialItemIndexToSpawn();
    game::SpecialItemManager::GetCompletedSpecialItemLevel();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log silent(nullptr);
    static fuzz::FixedClock clock;
    engine::SeededRandom random(1);
    const engine::ScopedService<engine::Log> installedLog(silent);
    const engine::ScopedService<engine::RandomSource> installedRandom(random);
    const engine::ScopedService<const engine::Clock> installedClock(clock);
    const std::filesystem::path file =
        fuzz::WriteInputAlone(fuzz::ScratchFolder("save"), "preferences.txt", data, size);

    prefs::FilePreferenceStore store(file);
    const prefs::ScopedPreferenceStore current(store);
    ReadProgress();
    ReadEnergyAndRewards();
    ReadSettings();
    if (game::NextSceneManager::NextScene().empty()) fuzz::Fail("the router chose no scene");
    // The router's writes are saved; a second visit reads them back.
    ReadProgress();
    game::NextSceneManager::NextScene();
    return 0;
}
