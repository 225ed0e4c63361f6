#pragma once

#include <optional>
#include <string>

#include "app/runtime/Session.h"

namespace desktop {

struct DesktopOptions {
    app::SessionSettings session;
    std::string scene = "Play";
    int width = 540;
    int height = 960;
    std::optional<long> frames;      ///< stop after this many frames
    std::optional<float> frameTime;  ///< fixed seconds per frame instead of the clock's
    std::string screenshot;          ///< render off-screen, write this PNG and stop
    int upsize = 1;                  ///< the PNG is this many times the window's size
    std::string capturesDir;         ///< where screen captures go; empty: beside the preferences
    bool stats = false;
    bool vsync = true;
    bool help = false;
};

/// Parses the command line (the preferences option already taken out); a message on a bad option.
std::optional<std::string> ParseOptions(int argc, char** argv, DesktopOptions& options);

/// The usage text, for --help and bad options.
std::string Usage();

}  // namespace desktop
