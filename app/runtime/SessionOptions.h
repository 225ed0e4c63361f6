#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/runtime/Session.h"

namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace app {

/// Sets up an executable's command-line parser: generated --help, and the last of a repeated option
/// wins. Call before adding options.
void ConfigureCommandLine(CLI::App& cli);

/// --seed N, --content DIR, --prefs FILE (also --prefs=FILE) and --ads POLICY, which every executable takes.
void AddSessionOptions(CLI::App& cli, SessionSettings& settings);
/// --scene NAME.
void AddSceneOption(CLI::App& cli, std::string& scene, const std::string& description);
/// --frames N: a whole number of at least minimum.
void AddFramesOption(CLI::App& cli, std::optional<long>& frames, long minimum, const std::string& description);
/// A frame of --frame-time is at most a day: long enough for every wait in the game, and far from
/// where the run's clock, in 64-bit ticks, would overflow.
inline constexpr float kLongestFrameTime = 86'400.0f;
/// --frame-time SEC: a positive number of seconds, at most kLongestFrameTime.
void AddFrameTimeOption(CLI::App& cli, std::optional<float>& seconds, const std::string& description);

/// Checks a value is a whole decimal number from minimum to maximum. It also rewrites the value
/// plainly, because the parser would read "010" as octal.
CLI::Validator WholeNumber(long long minimum, long long maximum);
/// The same with no top but a long's, which the counts of frames and runs are kept in; its message
/// names none, as a long's top differs between targets.
CLI::Validator WholeNumberOfAtLeast(long long minimum);
/// Checks a value is a number above 0 that a float holds (so not nan, and not one that rounds to 0),
/// up to maximum (so not inf).
CLI::Validator PositiveNumber(float maximum);
/// Accepts a number from minimum to maximum, both included.
CLI::Validator NumberFrom(float minimum, float maximum);
/// Checks a value names a file: an empty one would quietly mean none.
CLI::Validator FileName();

/// Parses the arguments. nullopt when the executable should go on; otherwise the exit code, after
/// the help went to out (0) or a message naming the option and the bad value went to err (2).
std::optional<int> ParseCommandLine(CLI::App& cli, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err);

}  // namespace app
