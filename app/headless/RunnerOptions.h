#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace headless {

struct RunnerOptions {
    std::string scene = "Demo";
    std::string contentDir;
    long frames = 600;
    float frameTime = 1.0f / 60.0f;
    std::optional<std::uint32_t> seed;
    bool check = false;
    /// Cycles of the play scene to play by itself; 0 runs the scene for the given frames instead.
    long selfPlayCycles = 0;
    bool help = false;
};

/// Parses the command line; returns a message for the user on a bad option.
std::optional<std::string> ParseOptions(int argc, char** argv, RunnerOptions& options);

extern const char* const kUsage;

}  // namespace headless
