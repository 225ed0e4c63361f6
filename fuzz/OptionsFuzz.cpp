// Splits the input at NUL bytes into a command line, as argv holds it, and parses it with the options
// of both executables. Every command line gives options to start with or an exit code with its
// message (never an escaping exception), and options that are taken lie in the ranges the help gives.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/DesktopOptions.h"
#include "app/headless/RunnerOptions.h"
#include "fuzz/FuzzSupport.h"
#include "platform/render/ScreenCapture.h"

namespace {

/// The arguments after the program's name; a command line longer than any typed one is cut short.
std::vector<std::string> Arguments(std::string_view input) {
    constexpr std::size_t kMostArguments = 64;
    std::vector<std::string> arguments;
    while (!input.empty() && arguments.size() < kMostArguments) {
        const std::size_t nul = input.find('\0');
        arguments.emplace_back(input.substr(0, nul));
        input = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    }
    return arguments;
}

/// Parses with one executable's parser; the exit code, if any, must come with its text.
template <class Options, class Parse>
std::optional<int> ParseWith(const char* program, const std::vector<std::string>& arguments, Options& options,
                             Parse parse) {
    std::vector<const char*> argv{program};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> exitCode = parse(static_cast<int>(argv.size()), argv.data(), options, out, err);
    if (exitCode == 0 && out.str().empty()) fuzz::Fail("asked for help, gave none");
    if (exitCode.value_or(0) != 0 && err.str().empty()) fuzz::Fail("refused a command line without a message");
    return exitCode;
}

void CheckSession(const app::SessionSettings& session) {
    if (session.adPolicy.adLength <= 0.0 || session.adPolicy.latency < 0.0)
        fuzz::Fail("took an ad policy out of range");
}

void CheckRunner(const std::vector<std::string>& arguments) {
    headless::RunnerOptions options;
    if (ParseWith("microwave-headless", arguments, options, headless::ParseOptions)) return;
    CheckSession(options.session);
    const bool backgroundInRange =
        !options.background || (options.background->afterFrame >= 0 && options.background->minutes >= 1);
    const bool inRange = options.Frames() >= 0 && options.FrameTime() > 0.0f && options.selfPlayCycles >= 0 &&
                         options.economySeeds >= 1 && backgroundInRange;
    if (!inRange) fuzz::Fail("the headless runner took an option out of its range");
    if (options.economy && (options.check || options.selfPlayCycles > 0 || options.background)) {
        fuzz::Fail("the headless runner took --economy with an option it excludes");
    }
}

void CheckDesktop(const std::vector<std::string>& arguments) {
    desktop::DesktopOptions options;
    if (ParseWith("microwave-desktop", arguments, options, desktop::ParseOptions)) return;
    CheckSession(options.session);
    const bool inRange = options.width >= 16 && options.width <= 8192 && options.height >= 16 &&
                         options.height <= 8192 && options.frames.value_or(1) >= 1 &&
                         options.frameTime.value_or(1.0f) > 0.0f && options.upsize >= 1 &&
                         options.upsize <= render::ScreenCapture::kMaxUpsize && options.fade >= 0.0f &&
                         options.fade <= desktop::DesktopOptions::kLongestFade;
    if (!inRange) fuzz::Fail("the window took an option out of its range");
    if (!options.clicks.empty() && options.screenshot.empty())
        fuzz::Fail("the window took --click without --screenshot");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> arguments = Arguments(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckRunner(arguments);
    CheckDesktop(arguments);
    return 0;
}
