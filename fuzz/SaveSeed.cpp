// Writes a saved game part way through, through the game's own stores, as the saved-game fuzzer's
// seed: money, capacity, unlocks, story, energy, a reward streak, consent and the switches.
// Usage: fuzz_save_seed FILE

#include <cstdio>
#include <filesystem>

#include "game/state/DailyCoinRewardManager.h"
#include "game/state/EUCookieConsentManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "game/state/RatingManager.h"
#include "game/state/SoundSettings.h"
#include "game/state/SpecialItemManager.h"
#include "game/state/StoryLane.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/prefs/CurrentPreferences.h"
#include "platform/prefs/FilePreferenceStore.h"

namespace {

/// Two hours before the saved-game fuzzer's own fixed time, so the energy has refilled by some units.
class SeedClock final : public engine::Clock {
public:
    engine::Ticks UtcNow() const override { return 638'000'000'000'000'000 - 72'000'000'000; }
    engine::Ticks LocalNow() const override { return UtcNow(); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_save_seed FILE\n");
        return 2;
    }
    engine::Log log(stderr);
    const SeedClock clock;
    engine::ScopedService<engine::Log> installedLog(log);
    engine::ScopedService<const engine::Clock> installedClock(clock);
    std::filesystem::remove(argv[1]);
    prefs::FilePreferenceStore store(argv[1]);
    const prefs::ScopedPreferenceStore current(store);
    using game::GameProgress;
    GameProgress::SetIntroCutscenePlayed(true);
    game::EnergyManager::InitializeEnergy();
    GameProgress::SetDisclaimerShown(true);
    GameProgress::SetMoney(1234.5f);
    GameProgress::SetCumulativeMoney(4321.0f);
    GameProgress::SetCapacityLevel(3);
    GameProgress::SetFireCapacityLevel(1);
    GameProgress::SetMicrowaveableUnlocked(1, true);
    GameProgress::SetMicrowaveableUnlocked(2, true);
    GameProgress::UnlockCutsceneLevel(2);
    GameProgress::SetCompletedCutsceneLevel(1);
    game::EnergyManager::UseEnergy();
    game::DailyCoinRewardManager::InitializeToNow();
    game::DailyCoinRewardManager::ClaimReward();
    game::EUCookieConsentManager::SetPersonalizedAdsConsent();
    game::SoundSettings::SetBGMOn(false);
    game::RatingManager::SetHasAskedRating(true);
    game::StoryLane::SetStoryLane(1);
    game::SpecialItemManager::UnlockSpecialItemLevel(1);
    return store.Save() ? 0 : 1;
}
