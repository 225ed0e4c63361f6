#include "app/desktop/DesktopOptions.h"

#include <string_view>

#include "app/runtime/ParseNumber.h"
#include "app/runtime/SessionOptions.h"

namespace desktop {

namespace {

const char* const kOwnUsage =
    "Usage: microwave-desktop [options]\n"
    "Opens the game in a window.\n"
    "\n"
    "  --scene NAME        scene to start in (default Play)\n"
    "  --width N           window width (default 540)\n"
    "  --height N          window height (default 960)\n"
    "  --frames N          stop after N frames\n"
    "  --frame-time SEC    advance the game by a fixed time per frame instead of the clock's\n"
    "  --screenshot FILE   render --frames frames (default 1) off-screen, write the last as a PNG, stop\n"
    "  --upsize N          with --screenshot: write the PNG at N times the window size (default 1)\n"
    "  --captures DIR      folder for screen captures (default: screenshots beside the preferences)\n"
    "  --stats             print frames per second and the time spent in game, physics and drawing\n"
    "  --no-vsync          draw as fast as possible (else at the screen's rate, at most 120 fps)\n";

}  // namespace

std::string Usage() { return kOwnUsage + std::string(app::kSessionUsage); }

std::optional<std::string> ParseOptions(int argc, char** argv, DesktopOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--stats") {
            options.stats = true;
            continue;
        }
        if (option == "--no-vsync") {
            options.vsync = false;
            continue;
        }
        if (i + 1 >= argc) {
            return "unknown option or missing value: " + std::string(option);
        }
        const std::string_view value = argv[++i];
        if (app::IsSessionOption(option)) {
            if (auto problem = app::SetSessionOption(option, value, options.session)) return problem;
        } else if (option == "--scene") {
            options.scene = value;
        } else if (option == "--screenshot") {
            options.screenshot = value;
        } else if (option == "--captures") {
            options.capturesDir = value;
        } else if (option == "--width" || option == "--height") {
            int& size = option == "--width" ? options.width : options.height;
            if (!app::ParseNumber(value, size) || size < 16 || size > 8192) {
                return std::string(option) + " needs a size from 16 to 8192, got \"" + std::string(value) + "\"";
            }
        } else if (option == "--upsize") {
            if (!app::ParseNumber(value, options.upsize) || options.upsize < 1 || options.upsize > 16) {
                return "--upsize needs a whole number from 1 to 16, got \"" + std::string(value) + "\"";
            }
        } else if (option == "--frames") {
            long frames = 0;
            if (!app::ParseNumber(value, frames) || frames < 1) {
                return "--frames needs a whole number of frames above 0, got \"" + std::string(value) + "\"";
            }
            options.frames = frames;
        } else if (option == "--frame-time") {
            float seconds = 0.0f;
            if (!app::ParseNumber(value, seconds) || !(seconds > 0.0f)) {
                return "--frame-time needs a positive number of seconds, got \"" + std::string(value) + "\"";
            }
            options.frameTime = seconds;
        } else {
            return "unknown option: " + std::string(option);
        }
    }
    return std::nullopt;
}

}  // namespace desktop
