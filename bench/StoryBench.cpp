// Real time of the whole story played by the bot from the first launch to the first ending, headless
// (the main menu, the intro, the disclaimer, every oven run and cutscene, the ending), and the share
// of it spent in the physics steps. The goal is under 60 s on one core (taskset -c 0).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/runtime/Session.h"
#include "app/selfplay/StoryPlayer.h"

namespace {

void StoryToTheFirstEnding(benchmark::State& state) {
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("microwave-story-bench-" + std::to_string(::getpid()) + ".txt");
    selfplay::StorySummary summary;
    for (auto _ : state) {
        app::RemoveSavedGame(prefs);
        app::SessionSettings settings;
        settings.prefsFile = prefs.string();
        settings.seed = 1;
        settings.quiet = true;
        app::PhysicsStopwatch stopwatch;
        app::Session session(settings, nullptr, &stopwatch.Begin(), &stopwatch.End());
        if (auto problem = session.Start(app::kStartScene)) {
            state.SkipWithError(problem->c_str());
            break;
        }
        selfplay::StoryPlayer story(session, 1.0f / 60.0f, &stopwatch, 1, nullptr);
        if (auto problem = story.PlayUntilEndings(1)) {
            state.SkipWithError(problem->c_str());
            break;
        }
        summary = story.Summary();
        state.SetIterationTime(summary.realSeconds);
    }
    app::RemoveSavedGame(prefs);
    state.counters["oven_runs"] = static_cast<double>(summary.ovenRuns);
    state.counters["physics_%"] = summary.PhysicsPercent();
    state.counters["game_min"] = summary.gameSeconds / 60.0;
}
BENCHMARK(StoryToTheFirstEnding)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
