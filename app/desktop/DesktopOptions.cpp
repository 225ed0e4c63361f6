/*
 * Turns the command line into a DesktopOptions, using CLI11 for the options and two small parsers
 * for the swipe and spawn texts. ParseOptions first registers every option with the field it fills
 * and the check it must pass, then parses once, and last derives what depends on which options
 * were given. The swipe and spawn parsers serve twice, first as the check that words the error and
 * then in the callback that stores the value.
 */
#include "app/desktop/DesktopOptions.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>

#include "app/runtime/SessionOptions.h"
#include "platform/render/ScreenCapture.h"

namespace desktop {

std::optional<Swipe> ParseSwipe(std::string_view text) {
    float values[4] = {};
    std::string rest(text);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t comma = rest.find(',');
        // Only the last part may lack a comma after it, and it must lack one. "0.5,0.1,0.5" fails
        // at the third part, which has no comma, and a fifth number fails at the fourth, which has
        // one.
        if ((comma == std::string::npos) != (i == 3)) return std::nullopt;
        const std::string part = rest.substr(0, comma);
        char* end = nullptr;
        values[i] = std::strtof(part.c_str(), &end);
        // strtof stops at the first character it cannot use, so "0.5x" is caught by end falling
        // short of the part's end. An empty part would pass that test, hence its own check. The
        // range is written as a negated "inside" test because NaN fails both comparisons and is
        // then refused too.
        if (part.empty() || end != part.c_str() + part.size() || !(values[i] >= 0.0f && values[i] <= 1.0f)) {
            return std::nullopt;
        }
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
    return Swipe{values[0], values[1], values[2], values[3]};
}

// The text splits at its first @, so a name cannot hold one: "Lamp@1,2,-3" gives the name Lamp at
// (1, 2, -3). An empty name is refused.
std::optional<Spawn> ParseSpawn(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos) return std::nullopt;
    float values[3] = {};
    std::string rest(text.substr(at + 1));
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t comma = rest.find(',');
        if ((comma == std::string::npos) != (i == 2)) return std::nullopt;
        const std::string part = rest.substr(0, comma);
        char* end = nullptr;
        values[i] = std::strtof(part.c_str(), &end);
        // Any size or sign is allowed, but strtof also reads "inf" and "nan" and turns an overflow
        // into infinity, so the value must be finite.
        if (part.empty() || end != part.c_str() + part.size() || !std::isfinite(values[i])) return std::nullopt;
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
    return Spawn{std::string(text.substr(0, at)), {values[0], values[1], values[2]}};
}

// The options are bound to the fields by reference, so a field whose option is not given keeps the
// value the caller passed in. The result is the one from ParseCommandLine, handed on unchanged.
std::optional<int> ParseOptions(int argc, const char* const* argv, DesktopOptions& options, std::ostream& out,
                                std::ostream& err) {
    CLI::App cli("Opens the game in a window.", "microwave-desktop");
    app::ConfigureCommandLine(cli);
    app::AddSceneOption(cli, options.scene, "scene to start in (default MainMenu, the start of the game)");
    CLI::Option* width = cli.add_option("--width", options.width, "window width (default 540, or as last left)")
                             ->type_name("N")
                             ->transform(app::WholeNumber(16, 8192));
    CLI::Option* height = cli.add_option("--height", options.height, "window height (default 960, or as last left)")
                              ->type_name("N")
                              ->transform(app::WholeNumber(16, 8192));
    cli.add_flag("--fullscreen", options.fullscreen,
                 "start on the whole screen (F11 switches; the window is remembered as left, unless "
                 "--width or --height is given)");
    app::AddFramesOption(cli, options.frames, 1, "stop after N frames");
    app::AddFrameTimeOption(cli, options.frameTime,
                            "advance the game by a fixed time per frame instead of the clock's");
    CLI::Option* screenshot =
        cli.add_option("--screenshot", options.screenshot,
                       "render --frames frames (default 1) off-screen, write the last as a PNG, stop")
            ->type_name("FILE")
            ->check(app::FileName());
    // Each --click takes exactly one path, so it does not swallow the arguments after it, and
    // TakeAll keeps the repeats in the order given. Without --screenshot it is a parse error.
    cli.add_option("--click", options.clicks,
                   "with --screenshot: click the widget at this object path (e.g. UI/CapacityUpgrade) after "
                   "the first frames, once it shows, to show what it opens; repeat for more, in turn")
        ->type_name("PATH")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->needs(screenshot);
    cli.add_option_function<std::vector<std::string>>(
           "--swipe",
           [&options](const std::vector<std::string>& texts) {
               // The optional is read without a test because the check below runs before this
               // callback and has already turned away any text ParseSwipe cannot read.
               for (const std::string& text : texts) options.swipes.push_back(*ParseSwipe(text));
           },
           "with --screenshot: press at X0,Y0 and release at X1,Y1 (fractions of the window from its bottom "
           "left) after the first frames, before the clicks, to throw an item; repeat for more, in turn")
        ->type_name("X0,Y0,X1,Y1")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::Validator(
            [](const std::string& text) {
                // For CLI11 an empty string means the value is valid; any other text is the error
                // shown.
                return ParseSwipe(text) ? std::string() : "needs four numbers from 0 to 1, got \"" + text + "\"";
            },
            ""))
        ->needs(screenshot);
    cli.add_option_function<std::string>(
           "--spawn", [&options](const std::string& text) { options.spawn = ParseSpawn(text); },
           "with --screenshot: spawn the template NAME at world position X,Y,Z just before the last frame, to "
           "show where its light reaches")
        ->type_name("NAME@X,Y,Z")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return ParseSpawn(text) ? std::string()
                                        : "needs a template name, @ and three numbers, got \"" + text + "\"";
            },
            ""))
        ->needs(screenshot);
    cli.add_option("--upsize", options.upsize,
                   "with --screenshot: write the PNG at N times the window size (default 1)")
        ->type_name("N")
        ->transform(app::WholeNumber(1, render::ScreenCapture::kMaxUpsize));
    cli.add_option("--captures", options.capturesDir,
                   "folder for screen captures (default: screenshots beside the preferences)")
        ->type_name("DIR");
    cli.add_option("--fade", options.fade, "seconds a scene change takes through black, 0 for a cut (default 0.4)")
        ->type_name("SEC")
        ->check(app::NumberFrom(0.0f, DesktopOptions::kLongestFade));
    // By name only: a transformer to the enum would also take its number.
    cli.add_option_function<std::string>(
           "--quality",
           [&options](const std::string& text) { options.quality = text == "low" ? Quality::Low : Quality::High; },
           "low: no shadows, for weak machines; high (default)")
        ->type_name("low|high")
        ->check(CLI::IsMember({"low", "high"}));
    cli.add_flag("--stats", options.stats, "print frames per second and the time spent in game, physics and drawing");
    // A plain flag: a value given to it ("--no-vsync=x") is then a parse error, not a thrown conversion.
    cli.add_flag("--no-vsync{false}", options.vsync,
                 "draw as fast as possible (else at the screen's rate, at most 120 fps)");
    app::AddSessionOptions(cli, options.session);
    std::optional<int> exitCode = app::ParseCommandLine(cli, argc, argv, out, err);
    // The counts are filled in by the parse, so this must come after it. One of the two is enough:
    // --height 800 alone counts as a given size.
    options.sizeGiven = width->count() > 0 || height->count() > 0;
    return exitCode;
}

}  // namespace desktop
