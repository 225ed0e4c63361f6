#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/runtime/PhysicsStopwatch.h"
#include "app/selfplay/BalanceReport.h"
#include "app/selfplay/SelfPlayer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Problem.h"

namespace app {
class Session;
}

namespace selfplay {

/// What a story run has done so far.
struct StorySummary {
    long ovenRuns = 0;
    double realSeconds = 0.0;
    double gameSeconds = 0.0;
    double physicsSeconds = 0.0;
    /// Ads watched to their reward, by what they were watched for.
    int discountAds = 0;
    int freeEnergyAds = 0;
    int dailyRewardAds = 0;
    float dailyRewardCoins = 0.0f;
    /// The bot's clock since the first launch.
    double days = 0.0;
    /// The ending scene of each playthrough that reached one.
    std::vector<std::string> endings;

    /// The share of the real time spent in the physics steps.
    double PhysicsPercent() const { return realSeconds > 0.0 ? 100.0 * physicsSeconds / realSeconds : 0.0; }
};

/// Plays the whole game as a new player would, from the main menu, scene by scene with pointer
/// input: the menu (its rating prompt declined, a due daily reward claimed through its ad), the
/// router, the intro and every cutscene (watched to the end or skipped, as the seed decides), the
/// disclaimer, the oven visits (a SelfPlayer within the story), the ending, the end-of-game message,
/// and back in the menu the save deletion, then the story again. When a daily reward falls due while
/// the bot waits for energy, it comes back as a returning player would, at the menu. Each scene
/// change and each oven run is told as a line.
class StoryPlayer {
public:
    using Lines = std::function<void(const std::string&)>;

    /// The session must have started at the main menu; stopwatch, if given, brackets its physics.
    StoryPlayer(app::Session& session, float frameTime, const app::PhysicsStopwatch* stopwatch, std::uint32_t seed,
                Lines lines);
    ~StoryPlayer();
    StoryPlayer(const StoryPlayer&) = delete;
    StoryPlayer& operator=(const StoryPlayer&) = delete;

    /// Plays on until that many playthroughs have reached the end-of-game message; what got stuck
    /// (naming the scene) instead.
    engine::Problem PlayUntilEndings(int endings);
    /// Plays the scene on screen until it gives way to the next (for the pre-level and the play
    /// scene, one oven visit).
    engine::Problem Step();

    int EndingsReached() const { return endingsReached_; }
    int Playthrough() const { return playthrough_; }
    const std::string& Scene() const;
    StorySummary Summary() const;
    const BalanceReport& Balance() const { return balance_; }

private:
    // The longest cutscene plays out in well under this much game time.
    static constexpr double kCutsceneLimitSeconds = 90.0;
    static constexpr double kSceneChangeSeconds = 5.0;
    // A playthrough that has not ended after this many oven runs will not.
    static constexpr long kMostOvenRunsPerPlaythrough = 5000;

    class SceneWatch;

    void NoteScene();
    double DaysSince(engine::Ticks start) const;
    engine::Problem PlayScene(const std::string& scene);
    engine::Problem PlayMenu();
    engine::Problem DeleteSave();
    engine::Problem PlayCutscene();
    engine::Problem VisitOven();
    engine::Problem WaitForSceneChange(const std::string& scene, double seconds);
    void Tell(const std::string& line) const;

    app::Session& session_;
    const app::PhysicsStopwatch* stopwatch_;
    Lines lines_;
    SelfPlayer oven_;
    std::mt19937 choices_;
    std::unique_ptr<SceneWatch> sceneWatch_;
    BalanceReport balance_;
    StorySummary summary_;
    std::string shownScene_;
    std::chrono::steady_clock::time_point started_;
    engine::Ticks firstLaunch_ = 0;
    engine::Ticks playthroughStart_ = 0;
    double physicsAtStart_ = 0.0;
    int playthrough_ = 1;
    long playthroughRuns_ = 0;
    int endingsReached_ = 0;
    bool deletionDue_ = false;
    std::optional<engine::Ticks> rewardTriedAt_;
};

/// The summary's lines for the log.
std::string FormatSummary(const StorySummary& summary);

}  // namespace selfplay
