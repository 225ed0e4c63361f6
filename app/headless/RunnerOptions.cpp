/*
 * Declares the headless runner's command line and fills a RunnerOptions from it. Options and
 * validators taken from app:: sit beside the modes declared here: the content check, the two kinds
 * of self-play and the economy measurement. Each option is bound to a field of the caller's
 * struct, which is written when ParseCommandLine runs at the end. The pointers kept along the way
 * express which options exclude or need one another, so an option has to be declared before those
 * that refer to it.
 */
#include "app/headless/RunnerOptions.h"

#include <limits>

#include <CLI/CLI.hpp>

#include "app/runtime/SessionOptions.h"

namespace headless {

std::optional<int> ParseOptions(int argc, const char* const* argv, RunnerOptions& options, std::ostream& out,
                                std::ostream& err) {
    CLI::App cli("Runs a scene without a window or sound, printing the debug log.", "microwave-headless");
    app::ConfigureCommandLine(cli);
    app::AddSceneOption(cli, options.scene, "scene to load (default MainMenu, the start of the game)");
    // frames and frameTime stay empty when not given, and RunnerOptions::Frames() and FrameTime()
    // then supply 600 and 1/60 s. The help texts repeat those defaults by hand, so change both
    // together.
    app::AddFramesOption(cli, options.frames, 0,
                         "frames to run; the run ends earlier if the scene quits (default 600)");
    app::AddFrameTimeOption(cli, options.frameTime, "real seconds per frame (default 0.016667)");
    app::AddSessionOptions(cli, options.session);
    auto* check = cli.add_flag("--check", options.check,
                               "load every scene and template of the content folder, report what is wrong");
    // At least one cycle, so a 0 in selfPlayCycles means the option was not given. The runner
    // picks its mode by that, and SelfPlay divides by the count.
    auto* selfPlay =
        cli.add_option("--self-play", options.selfPlayCycles,
                       "play the play scene by itself for that many oven runs, a line for each (--scene is "
                       "ignored); without --prefs or $MICROWAVE_PREFS_FILE it plays a fresh game in a temporary file. "
                       "Not with --economy")
            ->type_name("CYCLES")
            ->transform(app::WholeNumberOfAtLeast(1));
    auto* story = cli.add_flag("--self-play-story", options.selfPlayStory,
                               "play the whole game by itself as a new player, from the main menu through the "
                               "story to an ending, the save deletion and a second run to an ending: a line per "
                               "scene change and per oven run, then a summary and the balance report (--scene is "
                               "ignored; the save as with --self-play). Not with --check or --self-play")
                      ->excludes(check)
                      ->excludes(selfPlay);
    cli.add_option("--balance-report", options.balanceReport,
                   "with --self-play-story: also write the balance report to FILE as CSV")
        ->type_name("FILE")
        ->check(app::FileName())
        ->needs(story);
    auto* economy = cli.add_flag("--economy", options.economy,
                                 "measure what each item earns: one oven run at full capacity per item and seed, "
                                 "each on a fresh save of its own, then a table of the coins, the cost of the paid "
                                 "throws and the net gain per run. Not with --check, --self-play or --self-play-story")
                        ->excludes(check)
                        ->excludes(selfPlay)
                        ->excludes(story);
    // The callback runs after the validator below has accepted the text, so it can count on a
    // colon and on two halves that convert. "120:40" splits at index 3 into afterFrame 120 and
    // minutes 40.
    cli.add_option_function<std::string>(
           "--background",
           [&options](const std::string& text) {
               const std::size_t colon = text.find(':');
               options.background =
                   BackgroundVisit{std::stol(text.substr(0, colon)), std::stol(text.substr(colon + 1))};
           },
           "after FRAME frames the game goes to the background for MINUTES of wall-clock time and comes back "
           "(paused, the clock moved on, resumed), e.g. 120:40. Not with --check, --self-play, --self-play-story or "
           "--economy")
        ->type_name("FRAME:MINUTES")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // The split is at the first colon, so "1:2:3" leaves "2:3" as the minutes, which
                // is no whole number. A returned message refuses the option; an empty string
                // accepts it.
                const std::size_t colon = text.find(':');
                if (colon == std::string::npos) return "needs FRAME:MINUTES, got \"" + text + "\"";
                std::string frame = text.substr(0, colon);
                std::string minutes = text.substr(colon + 1);
                if (std::string problem = app::WholeNumberOfAtLeast(0)(frame); !problem.empty()) {
                    return "FRAME " + problem;
                }
                // FRAME may be 0, a visit before the first frame, but MINUTES starts at 1. The
                // upper bound keeps the later multiplication into clock ticks within range.
                if (std::string problem = app::WholeNumber(1, BackgroundVisit::kMostMinutes)(minutes);
                    !problem.empty()) {
                    return "MINUTES " + problem;
                }
                text = frame + ":" + minutes;
                return {};
            },
            ""))
        ->excludes(check)
        ->excludes(selfPlay)
        ->excludes(story)
        ->excludes(economy);
    // Bounded by int because economySeeds is one.
    cli.add_option("--seeds", options.economySeeds,
                   "with --economy: how many seeds, from --seed (default 1) on (default 10)")
        ->type_name("N")
        ->transform(app::WholeNumber(1, std::numeric_limits<int>::max()))
        ->needs(economy);
    return app::ParseCommandLine(cli, argc, argv, out, err);
}

}  // namespace headless
