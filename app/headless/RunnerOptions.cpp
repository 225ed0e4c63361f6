#include "app/headless/RunnerOptions.h"

#include <cstring>
#include <string_view>

#include "app/runtime/ParseNumber.h"
#include "app/runtime/SessionOptions.h"

namespace headless {

namespace {

const char* const kOwnUsage =
    "Usage: microwave-headless [options]\n"
    "Runs a scene without a window or sound, printing the debug log.\n"
    "\n"
    "  --scene NAME        scene to load (default Demo)\n"
    "  --frames N          frames to run; the run ends earlier if the scene quits (default 600)\n"
    "  --frame-time SEC    real seconds per frame (default 0.016667)\n"
    "  --check             load every scene and template of the content folder, report what is wrong\n"
    "  --self-play CYCLES  play the play scene by itself for that many oven runs, a line for each\n"
    "                      (--scene is ignored); without --prefs or $MICROWAVE_PREFS_FILE it plays\n"
    "                      a fresh game in a temporary file\n";

}  // namespace

std::string Usage() { return kOwnUsage + std::string(app::kSessionUsage); }

std::optional<std::string> ParseOptions(int argc, char** argv, RunnerOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--check") {
            options.check = true;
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
        } else if (option == "--frames") {
            if (!app::ParseNumber(value, options.frames) || options.frames < 0) {
                return "--frames needs a whole number of frames, got \"" + std::string(value) + "\"";
            }
        } else if (option == "--frame-time") {
            if (!app::ParseNumber(value, options.frameTime) || !(options.frameTime > 0.0f)) {
                return "--frame-time needs a positive number of seconds, got \"" + std::string(value) + "\"";
            }
        } else if (option == "--self-play") {
            if (!app::ParseNumber(value, options.selfPlayCycles) || options.selfPlayCycles < 1) {
                return "--self-play needs a number of cycles of 1 or more, got \"" + std::string(value) + "\"";
            }
        } else {
            return "unknown option: " + std::string(option);
        }
    }
    return std::nullopt;
}

}  // namespace headless
