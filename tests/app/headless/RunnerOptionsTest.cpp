/*
 * Checks how command-line arguments become the headless runner's options, and which combinations
 * are refused. Each test goes through Parse, which supplies the program name and gathers the
 * options, exit code and error text in one value. An empty exit code means the run may go ahead;
 * the refusals here give 2 and a message naming the option at fault or the conflict.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/headless/RunnerOptions.h"

namespace {

// The options are meaningful when exitCode is empty; after a refusal the tests look at err
// instead.
struct Parsed {
    headless::RunnerOptions options;
    std::optional<int> exitCode;
    std::string err;
};

// Takes the vector by value because it inserts the program name in front, where argv[0] belongs.
// Text written to out is dropped; only the error text is kept.
Parsed Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "microwave-headless");
    Parsed parsed;
    std::ostringstream out;
    std::ostringstream err;
    parsed.exitCode =
        headless::ParseOptions(static_cast<int>(arguments.size()), arguments.data(), parsed.options, out, err);
    parsed.err = err.str();
    return parsed;
}

TEST(RunnerOptions, RunsTheStartSceneForItsDefaultFramesUnlessTold) {
    const Parsed plain = Parse({});
    EXPECT_EQ(plain.exitCode, std::nullopt);
    EXPECT_EQ(plain.options.scene, "MainMenu");
    // 600 frames of 1/60 second make ten seconds of game time.
    EXPECT_EQ(plain.options.Frames(), 600);
    EXPECT_FLOAT_EQ(plain.options.FrameTime(), 1.0f / 60.0f);

    const Parsed told = Parse({"--scene", "Play", "--frames", "0", "--self-play", "3", "--check"});
    EXPECT_EQ(told.exitCode, std::nullopt) << told.err;
    // Zero is a real choice and must not be mistaken for an option left out, which would give 600.
    EXPECT_EQ(told.options.Frames(), 0);
    EXPECT_EQ(told.options.selfPlayCycles, 3);
    EXPECT_TRUE(told.options.check);
}

TEST(RunnerOptions, ABackgroundStretchIsAFrameAndMinutes) {
    EXPECT_EQ(Parse({}).options.background.has_value(), false);
    const Parsed told = Parse({"--background", "120:40"});
    ASSERT_EQ(told.exitCode, std::nullopt) << told.err;
    ASSERT_TRUE(told.options.background.has_value());
    EXPECT_EQ(told.options.background->afterFrame, 120);
    EXPECT_EQ(told.options.background->minutes, 40);
    // The frame may be 0, but the minutes start at 1, as the refusals below show.
    EXPECT_EQ(Parse({"--background", "0:1"}).options.background->afterFrame, 0);
    // 365 days of 24 hours of 60 minutes are 525,600, the largest value accepted; 525,601 is
    // refused below.
    EXPECT_EQ(Parse({"--background", "5:525600"}).options.background->minutes, 525'600) << "a year away";
}

TEST(RunnerOptions, EconomyMeasuresTenSeedsUnlessTold) {
    const Parsed plain = Parse({"--economy"});
    EXPECT_EQ(plain.exitCode, std::nullopt) << plain.err;
    EXPECT_TRUE(plain.options.economy);
    EXPECT_EQ(plain.options.economySeeds, 10);

    // The two similar names are separate options: --seeds sets how many seeds are measured, 3, and
    // --seed sets the session's seed, 5.
    const Parsed told = Parse({"--economy", "--seeds", "3", "--seed", "5"});
    EXPECT_EQ(told.exitCode, std::nullopt) << told.err;
    EXPECT_EQ(told.options.economySeeds, 3);
    EXPECT_EQ(told.options.session.seed, 5u);
}

TEST(RunnerOptions, TheStoryRunWritesItsBalanceReportOnlyWhenTold) {
    const Parsed plain = Parse({"--self-play-story"});
    EXPECT_EQ(plain.exitCode, std::nullopt) << plain.err;
    EXPECT_TRUE(plain.options.selfPlayStory);
    // An empty name stands for no report, which is why an empty name given on purpose is refused
    // below.
    EXPECT_EQ(plain.options.balanceReport, "");

    const Parsed told = Parse({"--self-play-story", "--balance-report", "balance.csv", "--seed", "3"});
    EXPECT_EQ(told.exitCode, std::nullopt) << told.err;
    EXPECT_EQ(told.options.balanceReport, "balance.csv");
}

TEST(RunnerOptions, RefusesWhatCannotWorkTogetherOrAtAll) {
    // Each message is a fragment looked for in the error text, so a row pins only the part that
    // matters. The 17-digit minutes value fits in 64 bits but not in 32, so narrowing it before
    // the range check could turn it into some other number.
    const struct {
        std::vector<const char*> arguments;
        const char* message;
    } cases[] = {
        {{"--seeds", "3"}, "--seeds requires --economy"},
        {{"--economy", "--self-play", "2"}, "excludes"},
        {{"--economy", "--check"}, "excludes"},
        {{"--balance-report", "balance.csv"}, "--balance-report requires --self-play-story"},
        {{"--self-play-story", "--balance-report", ""}, "--balance-report: needs a file name"},
        {{"--self-play-story", "--self-play", "2"}, "excludes"},
        {{"--self-play-story", "--economy"}, "excludes"},
        {{"--economy", "--seeds", "0"}, "--seeds: needs a whole number from 1 to"},
        {{"--self-play", "0"}, "--self-play: needs a whole number of at least 1, got \"0\""},
        {{"--frames", "-1"}, "--frames: needs a whole number of at least 0, got \"-1\""},
        {{"--background", "40"}, "--background: needs FRAME:MINUTES, got \"40\""},
        {{"--background", "x:40"}, "--background: FRAME needs a whole number of at least 0"},
        {{"--background", "10:0"}, "--background: MINUTES needs a whole number from 1 to 525600, got \"0\""},
        {{"--background", "10:525601"}, "--background: MINUTES needs a whole number from 1 to 525600, got \"525601\""},
        {{"--background", "10:15372286728091293"}, "--background: MINUTES needs a whole number from 1 to 525600"},
        {{"--background", "10:"}, "--background: MINUTES needs a whole number"},
        {{"--background", "10:40", "--self-play", "2"}, "excludes"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.arguments.front());
        // Parse works on its own copy, so inserting the program name leaves the constant table
        // alone.
        const Parsed parsed = Parse(bad.arguments);
        EXPECT_EQ(parsed.exitCode, 2);
        EXPECT_NE(parsed.err.find(bad.message), std::string::npos) << parsed.err;
    }
}

}  // namespace
