#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/Session.h"

namespace desktop {

/// A press at from and a release at to, in fractions of the window from its bottom left.
struct Swipe {
    float fromX = 0.0f;
    float fromY = 0.0f;
    float toX = 0.0f;
    float toY = 0.0f;
    friend bool operator==(const Swipe&, const Swipe&) = default;
};

/// Reads "X0,Y0,X1,Y1", each a number from 0 to 1; nullopt for anything else.
std::optional<Swipe> ParseSwipe(std::string_view text);

/// A template put into the world at a position, as a game object would spawn it.
struct Spawn {
    std::string name;
    engine::Vector3 position;
};

/// Reads "NAME@X,Y,Z": a template name and three finite numbers; nullopt for anything else.
std::optional<Spawn> ParseSpawn(std::string_view text);

/// How much the renderer spends on a frame: low keeps the cheap shading without shadows.
enum class Quality { Low, High };

struct DesktopOptions {
    app::SessionSettings session;
    std::string scene{app::kStartScene};
    int width = 540;
    int height = 960;
    bool sizeGiven = false;          ///< --width or --height was given: it wins over the remembered window
    bool fullscreen = false;         ///< start on the whole screen
    std::optional<long> frames;      ///< stop after this many frames
    std::optional<float> frameTime;  ///< fixed seconds per frame instead of the clock's
    std::string screenshot;          ///< render off-screen, write this PNG and stop
    int upsize = 1;                  ///< the PNG is this many times the window's size
    /// With a screenshot: widgets clicked in turn first, by object path, to show a dialog.
    std::vector<std::string> clicks;
    /// With a screenshot: swipes done in turn before the clicks, to throw an item.
    std::vector<Swipe> swipes;
    /// With a screenshot: a template spawned just before the last frame, to show its effect's light.
    std::optional<Spawn> spawn;
    std::string capturesDir;  ///< where screen captures go; empty: beside the preferences
    bool stats = false;
    Quality quality = Quality::High;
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
