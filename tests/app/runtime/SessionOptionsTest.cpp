/*
 * Feeds argument lists through the command-line options that executables share and checks the
 * resulting values, return code and printed text. A SharedOptions holds both the variables the
 * options write to and the two output streams, and its Parse builds a new parser around them for
 * each call. No return value means the arguments were accepted, 0 means help was printed and 2
 * means an argument was refused. Values and text stay in the object after a parse, so each test or
 * case starts with a fresh one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/runtime/SessionOptions.h"
#include "platform/ads/AdPolicy.h"

namespace {

/// A parser with every shared option, as an executable sets it up.
struct SharedOptions {
    app::SessionSettings session;
    std::string scene = "Start";
    // Empty means the option was not given, which a plain number could not tell apart from a given
    // value.
    std::optional<long> frames;
    std::optional<float> frameTime;
    std::ostringstream out;
    std::ostringstream err;

    // Takes the list by value because it puts the program name in front of it.
    std::optional<int> Parse(std::vector<std::string> arguments) {
        CLI::App cli("Test program.", "prog");
        app::ConfigureCommandLine(cli);
        app::AddSessionOptions(cli, session);
        app::AddSceneOption(cli, scene, "scene");
        app::AddFramesOption(cli, frames, 1, "frames");
        app::AddFrameTimeOption(cli, frameTime, "seconds per frame");
        // By the argv convention the first entry is the program name. This insertion must come
        // before the pointers are collected, as it moves the strings and would leave earlier
        // pointers dangling.
        arguments.insert(arguments.begin(), "prog");
        std::vector<const char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        return app::ParseCommandLine(cli, static_cast<int>(argv.size()), argv.data(), out, err);
    }
};

TEST(SessionOptions, ValuesReachTheSettingsAndTheLastOfARepeatedOneWins) {
    SharedOptions options;
    EXPECT_EQ(options.Parse({"--seed", "3", "--seed", "010", "--content", "here", "--prefs", "a.txt", "--prefs=b.txt",
                             "--scene", "Play", "--frames", "7", "--frame-time", "0.5", "--ads", "fill=0.5,latency=2",
                             "--ads", "latency=0.25"}),
              std::nullopt)
        << options.err.str();
    // Read as octal, "010" would give 8.
    EXPECT_EQ(options.session.seed, 10u) << "read as decimal, not octal";
    EXPECT_EQ(options.session.contentDir, "here");
    EXPECT_EQ(options.session.prefsFile, "b.txt");
    EXPECT_EQ(options.scene, "Play");
    EXPECT_EQ(options.frames, 7);
    EXPECT_EQ(options.frameTime, 0.5f);
    EXPECT_EQ(options.session.adPolicy.latency, 0.25) << "the last --ads wins, over the defaults";
    // The first --ads set fill=0.5, yet the default fill is expected here: a repeated --ads
    // replaces the whole earlier policy instead of merging with it.
    EXPECT_EQ(options.session.adPolicy.rewardedFill.probability, ads::AdPolicy{}.rewardedFill.probability);
    EXPECT_EQ(options.err.str(), "");

    // The upper limit itself is accepted; the bad cases below include 86400.01, just past it.
    SharedOptions longest;
    EXPECT_EQ(longest.Parse({"--frame-time", "86400"}), std::nullopt) << longest.err.str();
    EXPECT_EQ(longest.frameTime, 86'400.0f) << "a day per frame";
}

TEST(SessionOptions, NothingGivenLeavesTheDefaults) {
    SharedOptions options;
    EXPECT_EQ(options.Parse({}), std::nullopt);
    // An absent seed stays distinct from 0, which is a valid seed.
    EXPECT_EQ(options.session.seed, std::nullopt);
    EXPECT_EQ(options.session.prefsFile, "");
    EXPECT_EQ(options.scene, "Start");
    EXPECT_EQ(options.frames, std::nullopt);
    EXPECT_EQ(options.frameTime, std::nullopt);
}

TEST(SessionOptions, ABadOptionNamesItselfAndItsValue) {
    // Each message is a fragment to look for, so some give only the option's name. 4294967296 is
    // one more than 32 unsigned bits hold, and 1e-50 is positive but too small for a float, where
    // it would become 0.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--seed", "-1"}, "--seed: needs a whole number from 0 to 4294967295, got \"-1\""},
        {{"--seed", "4294967296"}, "--seed: needs a whole number from 0 to 4294967295, got \"4294967296\""},
        {{"--seed", "0x10"}, "--seed: needs a whole number"},
        {{"--frames", "0"}, "--frames: needs a whole number of at least 1, got \"0\""},
        {{"--frames", "2.5"}, "--frames: needs a whole number of at least 1, got \"2.5\""},
        {{"--frame-time", "0"}, "--frame-time: needs a positive number up to 86400, got \"0\""},
        {{"--frame-time", "nan"}, "--frame-time: needs a positive number up to 86400, got \"nan\""},
        {{"--frame-time", "1e-50"}, "--frame-time: needs a positive number up to 86400, got \"1e-50\""},
        {{"--frame-time", "inf"}, "--frame-time: needs a positive number up to 86400, got \"inf\""},
        {{"--frame-time", "86400.01"}, "--frame-time: needs a positive number up to 86400, got \"86400.01\""},
        {{"--frame-time", "1e12"}, "--frame-time: needs a positive number up to 86400, got \"1e12\""},
        {{"--prefs", ""}, "--prefs: needs a file name"},
        {{"--ads", "fill=2"}, "--ads: "},
        {{"--ads", "colour=red"}, "colour"},
        {{"--frames"}, "--frames"},
        {{"--colour", "red"}, "--colour"},
    };
    for (const auto& bad : cases) {
        // A case may hold just the option with its value left out, so the second argument is read
        // only if there is one.
        SCOPED_TRACE(bad.arguments.front() + " " + (bad.arguments.size() > 1 ? bad.arguments[1] : ""));
        SharedOptions options;
        EXPECT_EQ(options.Parse(bad.arguments), 2);
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix.
        EXPECT_EQ(options.err.str().rfind("prog: ", 0), 0u) << options.err.str();
        EXPECT_NE(options.err.str().find(bad.message), std::string::npos) << options.err.str();
        EXPECT_EQ(options.out.str(), "");
    }
}

TEST(SessionOptions, HelpListsTheOptionsWithTheirValues) {
    SharedOptions options;
    // Help yields 0 rather than no value, so a caller can tell it apart from a normal start.
    EXPECT_EQ(options.Parse({"--help"}), 0);
    const std::string help = options.out.str();
    for (const char* line : {"Test program.", "--seed N", "--content DIR", "--prefs FILE", "--scene NAME", "--frames N",
                             "--frame-time SEC", "--ads POLICY", "--help"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line << " missing from:\n" << help;
    }
    EXPECT_EQ(options.err.str(), "");
}

}  // namespace
