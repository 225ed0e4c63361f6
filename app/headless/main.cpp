// Headless runner: plays a scene with no window and no sound card, for tests, demos and benchmarks.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/headless/RunnerOptions.h"
#include "app/runtime/Background.h"
#include "app/runtime/ContentCheck.h"
#include "app/runtime/Session.h"
#include "app/selfplay/Economy.h"
#include "app/selfplay/SelfPlayer.h"
#include "app/selfplay/StoryPlayer.h"
#include "game/flow/SceneNames.h"
#include "game/state/EnergyManager.h"
#include "platform/content/ContentLibrary.h"

namespace {

/// Plays oven runs of the play scene one after another, a line for each, then the mean figures.
int SelfPlay(app::Session& session, const headless::RunnerOptions& options, const app::PhysicsStopwatch& stopwatch) {
    // The bot needs the play scene, so options.scene is not looked at here.
    if (auto problem = session.Start(game::scenes::kPlay)) {
        std::fprintf(stderr, "microwave-headless: %s\n", problem->c_str());
        return 1;
    }
    selfplay::SelfPlayer player(session, options.FrameTime(), &stopwatch);
    double runMs = 0.0;
    double physicsMs = 0.0;
    double gameSeconds = 0.0;
    for (long cycle = 0; cycle < options.selfPlayCycles; ++cycle) {
        selfplay::CycleReport report;
        // A cycle that fails ends the run with exit code 1 and no mean figures; the lines of the
        // cycles before it are already printed.
        if (auto problem = player.PlayCycle(report)) {
            std::fprintf(stderr, "microwave-headless: self-play cycle %d: %s\n", report.cycle, problem->c_str());
            return 1;
        }
        std::printf("%s\n", selfplay::FormatCycle(report).c_str());
        runMs += report.runMs;
        physicsMs += report.runPhysicsMs;
        gameSeconds += report.runGameSeconds;
    }
    // The caller comes here only with at least one cycle, so the divisions by cycles hold; runMs
    // can still be 0 and is tested. With 3 cycles, 600 ms, 90 game seconds and 150 ms of physics
    // the line reads 200.0 ms, 30.0 s, 150x and 25%.
    const auto cycles = static_cast<double>(options.selfPlayCycles);
    std::printf("Self-play: %ld cycles; per oven run %.1f ms of real time for %.1f s of game time (%.0fx), "
                "%.0f%% of it in physics\n",
                options.selfPlayCycles, runMs / cycles, gameSeconds / cycles,
                runMs > 0.0 ? 1000.0 * gameSeconds / runMs : 0.0, runMs > 0.0 ? 100.0 * physicsMs / runMs : 0.0);
    return 0;
}

/// Plays the whole game from the main menu to the second ending, a line per scene change and oven
/// run, then the summary and the balance report.
int SelfPlayStory(app::Session& session, const headless::RunnerOptions& options,
                  const app::PhysicsStopwatch& stopwatch) {
    if (!options.balanceReport.empty()) {
        // Checked before the long run rather than found out at its end.
        if (auto problem = selfplay::CheckReportFile(options.balanceReport)) {
            std::fprintf(stderr, "microwave-headless: %s\n", problem->c_str());
            return 1;
        }
    }
    if (auto problem = session.Start(app::kStartScene)) {
        std::fprintf(stderr, "microwave-headless: %s\n", problem->c_str());
        return 1;
    }
    selfplay::StoryPlayer story(session, options.FrameTime(), &stopwatch, options.session.seed.value_or(1),
                                [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    // The problem is held back until the summary and balance are printed, so a story that got
    // stuck still shows how far it came.
    const auto problem = story.PlayUntilEndings(2);
    std::printf("%s%s", selfplay::FormatSummary(story.Summary()).c_str(), story.Balance().Format().c_str());
    if (problem) {
        std::fprintf(stderr, "microwave-headless: self-play story: %s\n", problem->c_str());
        return 1;
    }
    // Reached only when both endings were played, so the CSV never holds the balance of a
    // broken-off story.
    if (!options.balanceReport.empty()) {
        if (auto written = selfplay::WriteReportFile(options.balanceReport, story.Balance())) {
            std::fprintf(stderr, "microwave-headless: %s\n", written->c_str());
            return 1;
        }
        std::printf("Balance report written to %s\n", options.balanceReport.c_str());
    }
    return 0;
}

/// Prints what each item earns per oven run: a line per item as its runs finish, then the table.
int Economy(const headless::RunnerOptions& options) {
    // Progress goes to stderr and the finished table to stdout, so redirecting stdout keeps the
    // table alone.
    std::fprintf(stderr, "Economy: %d oven runs per item at full capacity, each on a fresh save\n",
                 options.economySeeds);
    // Takes the session settings rather than a running session, unlike the self-play modes.
    const auto measured = selfplay::MeasureEconomy(
        options.session, options.economySeeds, options.FrameTime(), [](const selfplay::ItemEconomy& item) {
            std::fprintf(stderr, "%s\n", selfplay::FormatItemRuns(item).c_str());
        });
    if (const auto* problem = std::get_if<std::string>(&measured)) {
        std::fprintf(stderr, "microwave-headless: economy: %s\n", problem->c_str());
        return 1;
    }
    const auto& items = std::get<std::vector<selfplay::ItemEconomy>>(measured);
    std::printf("Per oven run, averaged over %d seeds from %u:\n%s", options.economySeeds,
                options.session.seed.value_or(1), selfplay::FormatEconomyTable(items).c_str());
    return 0;
}

}  // namespace

// Chooses one mode and returns its exit code: content check first, then economy, then self-play,
// and otherwise a plain run of one scene for a number of frames. The order matters where the
// parser lets two modes through together: --check wins over --self-play.
int main(int argc, char** argv) {
    headless::RunnerOptions options;
    app::SessionSettings& settings = options.session;
    if (auto exitCode = headless::ParseOptions(argc, argv, options, std::cout, std::cerr)) {
        return *exitCode;
    }
    try {
        // The resolved folder is stored back into the settings. Later ContentFolder calls then get
        // a non-empty name, which is used as given, so they all agree on one folder.
        settings.contentDir = app::ContentFolder(settings.contentDir).string();
    } catch (const std::runtime_error& problem) {
        std::fprintf(stderr, "microwave-headless: %s\n", problem.what());
        return 1;
    }

    if (options.check) {
        // Content only: a check never opens the player's preferences.
        app::RegisterContentTypes();
        const std::filesystem::path folder = app::ContentFolder(settings.contentDir);
        content::DirectoryContentSource files(folder);
        content::ContentLibrary library(files);
        // The number of failures is reduced to 0 or 1 because an exit status keeps only its low
        // eight bits: 256 failures would otherwise read as success.
        return app::CheckContent(folder, library, std::cout) == 0 ? 0 : 1;
    }

    if (options.economy) {
        return Economy(options);
    }
    if (options.selfPlayCycles > 0 || options.selfPlayStory) {
        // The bot spends money and energy: unless told which save to play, it plays a fresh one of its own.
        std::filesystem::path fresh;
        // fresh stays empty when the player chose a save, and that also decides the cleanup below.
        // The variable counts as set even when its value is empty.
        if (settings.prefsFile.empty() && std::getenv("MICROWAVE_PREFS_FILE") == nullptr) {
            // The process id keeps runs going on at the same time apart. Ids are reused, so a file
            // left by a run that was killed may already have this name and is removed first.
            fresh =
                std::filesystem::temp_directory_path() / ("microwave-self-play-" + std::to_string(::getpid()) + ".txt");
            app::RemoveSavedGame(fresh);
            settings.prefsFile = fresh.string();
        }
        // Declared outside the block so that it outlives the session, which is handed its Begin
        // and End.
        app::PhysicsStopwatch stopwatch;
        int result = 0;
        {
            // The inner block destroys the session before the temporary save is removed, so
            // nothing the session does with the file on its way out can follow the removal.
            app::Session session(settings, nullptr, &stopwatch.Begin(), &stopwatch.End());
            result = options.selfPlayStory ? SelfPlayStory(session, options, stopwatch)
                                           : SelfPlay(session, options, stopwatch);
        }
        // A save the player named leaves fresh empty and is kept.
        if (!fresh.empty()) app::RemoveSavedGame(fresh);
        return result;
    }
    app::Session session(settings, nullptr);
    if (auto problem = session.Start(options.scene)) {
        std::fprintf(stderr, "microwave-headless: %s\n", problem->c_str());
        return 1;
    }

    // The run's wall clock follows its frames, so time spent in the background can be added to it.
    app::SteppedClock clock(engine::SystemClock().UtcNow());
    // Declared after the clock, so it is torn down before the clock it refers to.
    engine::ScopedService<const engine::Clock> clockServices(clock);
    // Worked out in double, since a float holds only about seven digits, then cut to whole ticks.
    // Each frame moves the clock by this same amount.
    const auto frameTicks =
        static_cast<engine::Ticks>(static_cast<double>(options.FrameTime()) * engine::kTicksPerSecond);
    engine::World& world = session.World();
    long frame = 0;
    while (frame < options.Frames() && !world.QuitRequested()) {
        // frame counts the frames already run, so 120 puts the visit between the 120th and the
        // 121st, and 0 puts it before the first. The loop condition is tested earlier: with
        // --frames 120 the run ends without that visit. The count grows on each pass, so the visit
        // happens at most once.
        if (options.background && options.background->afterFrame == frame) {
            app::SpendTimeInBackground(world, clock, options.background->minutes * engine::kTicksPerMinute);
            std::printf("Background: after frame %ld, %ld minutes away; energy now %d\n", frame,
                        options.background->minutes, game::EnergyManager::GetEnergy());
        }
        // The clock moves before the frame runs, so code in the frame reads a time that already
        // includes it.
        clock.Advance(frameTicks);
        world.Frame(options.FrameTime());
        ++frame;
    }
    std::printf("Ran %ld frames, %.2f s of game time, in scene \"%s\"%s\n", frame, world.Time().time,
                world.SceneName().c_str(), world.QuitRequested() ? "; the scene ended the run" : "");
    return 0;
}
