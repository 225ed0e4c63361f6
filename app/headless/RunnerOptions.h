#pragma once

#include <optional>
#include <string>

#include "app/runtime/Session.h"

namespace headless {

struct RunnerOptions {
    app::SessionSettings session;
    std::string scene = "Demo";
    long frames = 600;
    float frameTime = 1.0f / 60.0f;
    bool check = false;
    /// Cycles of the play scene to play by itself; 0 runs the scene for the given frames instead.
    long selfPlayCycles = 0;
    bool help = false;
};

/// Parses the command line; returns a message for the user on a bad option.
std::optional<std::string> ParseOptions(int argc, char** argv, RunnerOptions& options);

/// The usage text, for --help and bad options.
std::string Usage();

}  // namespace headless
