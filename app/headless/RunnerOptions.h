#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/runtime/Session.h"

namespace headless {

/// A stretch the game spends in the background during a run.
struct BackgroundVisit {
    /// Frames run before it.
    long afterFrame = 0;
    long minutes = 0;

    /// A year: more than every wait in the game, and far from overflowing the run's clock.
    static constexpr long kMostMinutes = 525'600;
};

struct RunnerOptions {
    static constexpr long kDefaultFrames = 600;
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

    app::SessionSettings session;
    std::string scene{app::kStartScene};
    std::optional<long> frames;
    std::optional<float> frameTime;
    bool check = false;
    std::optional<BackgroundVisit> background;
    /// Cycles of the play scene to play by itself; 0 runs the scene for the given frames instead.
    long selfPlayCycles = 0;
    /// Play the whole story by itself, first launch to both endings; with a file, the balance report
    /// is also written there as CSV.
    bool selfPlayStory = false;
    std::string balanceReport;
    /// Measure what each item earns per oven run instead, over this many seeds.
    bool economy = false;
    int economySeeds = 10;

    long Frames() const { return frames.value_or(kDefaultFrames); }
    float FrameTime() const { return frameTime.value_or(kDefaultFrameTime); }
};

/// Parses the command line. nullopt when the runner should go on; otherwise its exit code, after
/// the help went to out or the message about a bad option to err.
std::optional<int> ParseOptions(int argc, const char* const* argv, RunnerOptions& options, std::ostream& out,
                                std::ostream& err);

}  // namespace headless
