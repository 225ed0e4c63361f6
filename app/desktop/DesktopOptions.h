#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/Session.h"

namespace desktop {

struct DesktopOptions {
    app::SessionSettings session;
    std::string scene{app::kStartScene};
    int width = 540;
    int height = 960;
    bool sizeGiven = false;   ///< --width or --height was given: it wins over the remembered window
    bool fullscreen = false;  ///< start on the whole screen
    std::optional<long> frames;      ///< stop after this many frames
    std::optional<float> frameTime;  ///< fixed seconds per frame instead of the clock's
    std::string screenshot;          ///< render off-screen, write this PNG and stop
    int upsize = 1;                  ///< the PNG is this many times the window's size
    /// With a screenshot: widgets clicked in turn first, by object path, to show a dialog.
    std::vector<std::string> clicks;
    std::string capturesDir;         ///< where screen captures go; empty: beside the preferences
    bool stats = false;
    bool vsync = true;
    /// Seconds a scene change takes through black; 0 cuts.
    float fade = kDefaultFade;

    static constexpr float kDefaultFade = 0.4f;
    static constexpr float kLongestFade = 3.0f;
};

/// Parses the command line. nullopt when the game should start; otherwise its exit code, after the
/// help went to out or the message about a bad option to err.
std::optional<int> ParseOptions(int argc, const char* const* argv, DesktopOptions& options, std::ostream& out,
                                std::ostream& err);

}  // namespace desktop
