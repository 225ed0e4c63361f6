// Writes a save whose day-2 daily reward is due now, for the render tests of the rewards screen:
// a player past the intro and the disclaimer with 1,234 money, whose streak started 30 hours ago.
// Usage: reward-due-save FILE (an existing save there is replaced)

#include <cstdio>
#include <filesystem>

#include "game/state/DailyCoinRewardManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Service.h"
#include "platform/prefs/CurrentPreferences.h"
#include "platform/prefs/FilePreferenceStore.h"

namespace {

/// The real clock moved back by a fixed time.
class EarlierClock final : public engine::Clock {
public:
    explicit EarlierClock(engine::Ticks back) : back_(back) {}
    engine::Ticks UtcNow() const override { return engine::SystemClock().UtcNow() - back_; }
    engine::Ticks LocalNow() const override { return engine::SystemClock().LocalNow() - back_; }

private:
    engine::Ticks back_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: reward-due-save FILE\n");
        return 2;
    }
    const std::filesystem::path file = argv[1];
    prefs::FilePreferenceStore::RemoveFiles(file);
    prefs::FilePreferenceStore store(file);
    prefs::ScopedPreferenceStore installed(store);
    game::GameProgress::SetIntroCutscenePlayed(true);
    game::EnergyManager::InitializeEnergy();
    game::GameProgress::SetDisclaimerShown(true);
    game::GameProgress::SetMoney(1234.0f);
    {
        const EarlierClock thirtyHoursAgo(30 * 3600 * engine::kTicksPerSecond);
        engine::ScopedService<const engine::Clock> then(thirtyHoursAgo);
        game::DailyCoinRewardManager::InitializeToNow();
    }
    if (!game::DailyCoinRewardManager::RewardAvailable()) {
        std::fprintf(stderr, "reward-due-save: %s: no reward is due\n", file.string().c_str());
        return 1;
    }
    std::printf("Wrote %s with the day-2 reward due\n", file.string().c_str());
    return 0;
}
