#include "app/headless/RunnerOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace headless {

const char* const kUsage =
    "Usage: microwave-headless [options]\n"
    "Runs a scene without a window or sound, printing the debug log.\n"
    "\n"
    "  --scene NAME        scene to load (default Demo)\n"
    "  --frames N          frames to run; the run ends earlier if the scene quits (default 600)\n"
    "  --frame-time SEC    real seconds per frame (default 0.016667)\n"
    "  --seed N            seed of the random source, for repeatable runs\n"
    "  --content DIR       content folder (default: $MICROWAVE_CONTENT_DIR, else the source tree's)\n"
    "  --check             load every scene in the content folder and report what is wrong\n"
    "  --help              show this text\n";

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

}  // namespace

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
        if (option == "--scene") {
            options.scene = value;
        } else if (option == "--content") {
            options.contentDir = value;
        } else if (option == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 0) {
                return "--frames needs a whole number of frames, got \"" + std::string(value) + "\"";
            }
        } else if (option == "--frame-time") {
            if (!ParseNumber(value, options.frameTime) || !(options.frameTime > 0.0f)) {
                return "--frame-time needs a positive number of seconds, got \"" + std::string(value) + "\"";
            }
        } else if (option == "--seed") {
            std::uint32_t seed = 0;
            if (!ParseNumber(value, seed)) {
                return "--seed needs a whole number, got \"" + std::string(value) + "\"";
            }
            options.seed = seed;
        } else {
            return "unknown option: " + std::string(option);
        }
    }
    return std::nullopt;
}

}  // namespace headless
