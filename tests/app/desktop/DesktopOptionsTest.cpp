/*
 * Checks how desktop::ParseOptions turns a command line into DesktopOptions. Each test goes
 * through Parse, which returns no value when the program should carry on and 2 when the arguments
 * are refused, and hands back the error text. Accepted lines are checked field by field, refused
 * ones by exit code and by the part of the message that names the option.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/DesktopOptions.h"

namespace {

// Takes the arguments by value, so putting the program's name in front, where argv[0] belongs,
// leaves the callers' tables alone. err is replaced on each call, but options is passed on as it
// stands, with whatever an earlier call left in it. Ordinary output is dropped.
std::optional<int> Parse(std::vector<const char*> arguments, desktop::DesktopOptions& options, std::string& err) {
    arguments.insert(arguments.begin(), "microwave-desktop");
    std::ostringstream out;
    std::ostringstream errors;
    const auto exitCode =
        desktop::ParseOptions(static_cast<int>(arguments.size()), arguments.data(), options, out, errors);
    err = errors.str();
    return exitCode;
}

TEST(DesktopOptions, TakesItsOwnOptionsBesideTheSharedOnes) {
    desktop::DesktopOptions options;
    std::string err;
    // Several values sit right on a limit: width 16 and height 8192 are the ends of the size
    // range, upsize 16 is its largest, and one frame and a fade of 0 are the smallest. Values are
    // given both as a separate argument and after an equals sign.
    EXPECT_EQ(Parse({"--width",      "16",        "--height",
                     "8192",         "--upsize",  "16",
                     "--no-vsync",   "--stats",   "--screenshot",
                     "a.png",        "--frames",  "1",
                     "--seed",       "4",         "--prefs=p.txt",
                     "--click",      "UI/Open",   "--click",
                     "UI/Dialog/OK", "--fade",    "0",
                     "--fullscreen", "--quality", "low"},
                    options, err),
              std::nullopt)
        << err;
    // No scene was given, so this is the default.
    EXPECT_EQ(options.scene, "MainMenu");
    EXPECT_EQ(options.width, 16);
    EXPECT_EQ(options.height, 8192);
    EXPECT_EQ(options.upsize, 16);
    EXPECT_FALSE(options.vsync);
    EXPECT_TRUE(options.stats);
    EXPECT_EQ(options.screenshot, "a.png");
    EXPECT_EQ(options.clicks, (std::vector<std::string>{"UI/Open", "UI/Dialog/OK"})) << "in the order given";
    EXPECT_EQ(options.frames, 1);
    EXPECT_EQ(options.session.seed, 4u);
    EXPECT_EQ(options.session.prefsFile, "p.txt");
    EXPECT_EQ(options.fade, 0.0f) << "a cut";
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.sizeGiven);
    EXPECT_EQ(options.quality, desktop::Quality::Low);
}

TEST(DesktopOptions, QualityIsHighUnlessToldAndNamedInFull) {
    desktop::DesktopOptions options;
    std::string err;
    ASSERT_EQ(Parse({}, options, err), std::nullopt) << err;
    EXPECT_EQ(options.quality, desktop::Quality::High);
    ASSERT_EQ(Parse({"--quality", "high"}, options, err), std::nullopt) << err;
    EXPECT_EQ(options.quality, desktop::Quality::High);
    // An empty value and a number are refused like an unknown word; none of them falls back to
    // high.
    for (const char* bad : {"medium", "", "0"}) {
        EXPECT_EQ(Parse({"--quality", bad}, options, err), 2) << bad;
        EXPECT_NE(err.find("--quality"), std::string::npos) << err;
    }
}

TEST(DesktopOptions, EitherSideOfTheSizeWinsOverTheRememberedWindow) {
    // Either side alone counts as a given size, while fullscreen by itself does not.
    const struct {
        std::vector<const char*> arguments;
        bool sizeGiven;
    } cases[] = {{{}, false}, {{"--fullscreen"}, false}, {{"--width", "700"}, true}, {{"--height", "700"}, true}};
    for (const auto& c : cases) {
        desktop::DesktopOptions options;
        std::string err;
        ASSERT_EQ(Parse(c.arguments, options, err), std::nullopt) << err;
        // front() on an empty vector is undefined, so the case without arguments gets a name of
        // its own.
        EXPECT_EQ(options.sizeGiven, c.sizeGiven) << (c.arguments.empty() ? "nothing" : c.arguments.front());
    }
}

TEST(DesktopOptions, RefusesSizesOutsideTheirRangeAndClicksWithoutAPicture) {
    // The sizes 15 and 8193 are one step outside the range whose ends are accepted above. "nan"
    // has its own case because every ordering comparison with it is false, so a check for below 0
    // or above 3 would let it through.
    const struct {
        std::vector<const char*> arguments;
        const char* message;
    } cases[] = {
        {{"--width", "15"}, "--width: needs a whole number from 16 to 8192, got \"15\""},
        {{"--height", "8193"}, "--height: needs a whole number from 16 to 8192, got \"8193\""},
        {{"--upsize", "0"}, "--upsize: needs a whole number from 1 to 16, got \"0\""},
        {{"--frames", "0"}, "--frames: needs a whole number of at least 1, got \"0\""},
        {{"--click", "UI/Open"}, "--click requires --screenshot"},
        // An empty name would open the window instead of writing a picture.
        {{"--screenshot", "", "--click", "UI/Open"}, "--screenshot: needs a file name"},
        {{"--fade", "-0.1"}, "--fade: needs a number from 0 to 3, got \"-0.1\""},
        {{"--fade", "nan"}, "--fade: needs a number from 0 to 3, got \"nan\""},
        // Found by the options fuzzer: a value on this flag used to throw past the parser.
        {{"--no-vsync=--captures"}, "--no-vsync"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.arguments.front());
        desktop::DesktopOptions options;
        std::string err;
        EXPECT_EQ(Parse(bad.arguments, options, err), 2);
        // The message is looked for inside the error text, so other words may stand around it.
        EXPECT_NE(err.find(bad.message), std::string::npos) << err;
    }
}

TEST(DesktopOptions, SwipesAreFractionsOfTheWindowForAPictureOnly) {
    desktop::DesktopOptions options;
    std::string err;
    EXPECT_EQ(Parse({"--screenshot", "a.png", "--swipe", "0.5,0.46,0.5,0.505", "--swipe", "0,1,1,0"}, options, err),
              std::nullopt)
        << err;
    // The numbers are compared exactly, so each must parse to the same float as its literal, and
    // the swipes must keep their order.
    EXPECT_EQ(options.swipes, (std::vector<desktop::Swipe>{{0.5f, 0.46f, 0.5f, 0.505f}, {0.0f, 1.0f, 1.0f, 0.0f}}));
    // In turn: too few numbers, too many, an empty one, one above 1, and no numbers at all.
    for (const char* bad : {"0.5,0.4,0.5", "0.5,0.4,0.5,0.6,0.7", "0.5,,0.5,0.6", "0.5,0.4,0.5,1.5", "a,b,c,d"}) {
        SCOPED_TRACE(bad);
        desktop::DesktopOptions refused;
        EXPECT_EQ(Parse({"--screenshot", "a.png", "--swipe", bad}, refused, err), 2);
        EXPECT_NE(err.find(std::string("--swipe: needs four numbers from 0 to 1, got \"") + bad + "\""),
                  std::string::npos)
            << err;
    }
    // options still holds "a.png" from the first parse, yet this is refused: a screenshot from an
    // earlier call does not count.
    EXPECT_EQ(Parse({"--swipe", "0.5,0.4,0.5,0.6"}, options, err), 2);
    EXPECT_NE(err.find("--swipe requires --screenshot"), std::string::npos) << err;
}

TEST(DesktopOptions, ASpawnNamesATemplateAndAWorldPositionForAPictureOnly) {
    desktop::DesktopOptions options;
    std::string err;
    EXPECT_EQ(Parse({"--screenshot", "a.png", "--spawn", "SparkBurst@0,0.5,-1.3"}, options, err), std::nullopt) << err;
    ASSERT_TRUE(options.spawn.has_value());
    EXPECT_EQ(options.spawn->name, "SparkBurst");
    // Unlike a swipe's fractions, a world position may be negative.
    EXPECT_EQ(options.spawn->position, (engine::Vector3{0.0f, 0.5f, -1.3f}));
    // In turn: no position, no name, too few numbers, too many, something that is no number, and
    // an infinite one.
    for (const char* bad :
         {"SparkBurst", "@0,0,0", "SparkBurst@0,0", "SparkBurst@0,0,0,0", "SparkBurst@0,x,0", "SparkBurst@0,inf,0"}) {
        SCOPED_TRACE(bad);
        desktop::DesktopOptions refused;
        EXPECT_EQ(Parse({"--screenshot", "a.png", "--spawn", bad}, refused, err), 2);
        EXPECT_NE(err.find(std::string("--spawn: needs a template name, @ and three numbers, got \"") + bad + "\""),
                  std::string::npos)
            << err;
    }
    // As with swipes, the screenshot left in options by the first parse does not meet the
    // requirement.
    EXPECT_EQ(Parse({"--spawn", "SparkBurst@0,0,0"}, options, err), 2);
    EXPECT_NE(err.find("--spawn requires --screenshot"), std::string::npos) << err;
}

}  // namespace
