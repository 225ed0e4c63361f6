// Real time of one oven run of the shipped play scene at full capacity, played by the bot with each
// item in turn at 60 and at 20 frames per second, and the share of it spent in the physics steps. An
// oven run is 18.5 s of game time and a few frames more; the goal is under 37 ms, 500 times faster
// than the game plays it, with at most two writes of the saved game. Also the reload of the play scene
// that ends each run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/runtime/Session.h"
#include "app/selfplay/ItemChoice.h"
#include "app/selfplay/SelfPlayer.h"
#include "game/state/GameProgress.h"

namespace {

using game::GameProgress;

void OvenRun(benchmark::State& state) {
    const auto item = static_cast<int>(state.range(0));
    const float frameTime = 1.0f / static_cast<float>(state.range(1));
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("microwave-selfplay-bench-" + std::to_string(::getpid()) + ".txt");
    app::RemoveSavedGame(prefs);
    app::SessionSettings settings;
    settings.prefsFile = prefs.string();
    settings.seed = 1;
    app::PhysicsStopwatch stopwatch;
    double physicsMs = 0.0;
    double runMs = 0.0;
    int coins = 0;
    int saves = 0;
    {
        app::Session session(settings, nullptr, &stopwatch.Begin(), &stopwatch.End());
        if (auto problem = session.Start("Play")) {
            state.SkipWithError(problem->c_str());
            return;
        }
        selfplay::SelfPlayer player(session, frameTime, &stopwatch);
        player.ThrowOnly(item);
        for (auto _ : state) {
            selfplay::FundOneOven(item);
            selfplay::CycleReport report;
            if (auto problem = player.PlayCycle(report)) {
                state.SkipWithError(problem->c_str());
                break;
            }
            if (report.throws != report.capacity) {
                state.SkipWithError("the oven was not filled");
                break;
            }
            state.SetIterationTime(report.runMs / 1000.0);
            runMs += report.runMs;
            physicsMs += report.runPhysicsMs;
            coins += report.coinsCounted;
            saves += report.runSaves;
        }
    }
    app::RemoveSavedGame(prefs);
    state.counters["physics_%"] = runMs > 0.0 ? 100.0 * physicsMs / runMs : 0.0;
    state.counters["coins"] = benchmark::Counter(coins, benchmark::Counter::kAvgIterations);
    // Writes of the saved game during a run, each one disk flush.
    state.counters["saves"] = benchmark::Counter(saves, benchmark::Counter::kAvgIterations);
}
BENCHMARK(OvenRun)
    ->ArgsProduct({benchmark::CreateDenseRange(0, GameProgress::kItemCount - 1, 1), {60, 20}})
    ->ArgNames({"item", "fps"})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What ends every oven run: the play scene replaced by a fresh copy of itself.
void ReloadPlayScene(benchmark::State& state) {
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("microwave-reload-bench-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(prefs);
    app::SessionSettings settings;
    settings.prefsFile = prefs.string();
    settings.seed = 1;
    {
        app::Session session(settings, nullptr);
        for (auto _ : state) {
            if (auto problem = session.Start("Play")) {
                state.SkipWithError(problem->c_str());
                break;
            }
        }
    }
    std::filesystem::remove(prefs);
}
BENCHMARK(ReloadPlayScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
