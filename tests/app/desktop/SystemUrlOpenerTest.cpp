/*
 * Checks how a link is handed to an external opener program, by pointing SystemUrlOpener at a
 * small shell script that records its arguments in a file. Open returns a problem text or nullopt,
 * while the record appears later, so the fixture polls for it. Refused links and a program that
 * does not exist are judged by the returned text.
 */
#include "app/desktop/SystemUrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempFolder;

/// A stand-in for the system's opener that writes how many arguments it got and the first one.
class RecordingOpener : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so script_ and record_ already hold their
    // paths. For one argument x the script writes 1:x, with no line end.
    RecordingOpener() {
        // Written aside, then moved, so the test never reads half a record.
        const std::string partial = (folder_.Path() / "args.tmp").string();
        testing_support::WriteFile(script_, "#!/bin/sh\nprintf '%s:%s' \"$#\" \"$1\" > \"" + partial + "\"\nmv \"" +
                                                partial + "\" \"" + record_.string() + "\"\n");
        // The script must be executable, or it could not be started as a program.
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    }

    /// What the stand-in recorded, once it has run (it runs on its own, after Open returned).
    std::string Recorded() const {
        // Waits at most 1000 times 10 ms, about ten seconds, and stops as soon as the record
        // exists.
        for (int wait = 0; wait < 1000 && !std::filesystem::exists(record_); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ReadFile(record_);
    }

    // Declaration order matters here: the log precedes the service that installs it, the folder
    // precedes the paths built from it, and script_ precedes the opener that takes its name.
    engine::Log log{nullptr, true};
    engine::ScopedService<engine::Log> services{log};
    TempFolder folder_;
    std::filesystem::path script_ = folder_.Path() / "open-link";
    std::filesystem::path record_ = folder_.Path() / "args";
    desktop::SystemUrlOpener opener{script_.string()};
};

TEST_F(RecordingOpener, AWebLinkReachesTheOpenerAsOneArgumentNeverThroughAShell) {
    // A shell would act on the ampersand, semicolon, pipe, backticks and $(...) here. Getting the
    // text back unchanged with a count of 1 shows that nothing split or expanded it.
    const std::string link = "https://store.example.org/store/apps/details?id=a.b&x=$(touch${IFS}pwned);`id`|cat";

    EXPECT_EQ(opener.Open(link), std::nullopt);

    EXPECT_EQ(Recorded(), "1:" + link);
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "pwned"));
}

TEST_F(RecordingOpener, AnythingButAPlainWebLinkIsRefusedWithoutStartingTheOpener) {
    for (const std::string link : {"market://details?id=org.example.microwave", "file:///etc/passwd",
                                   "javascript:alert(1)", "-https://store.example.org", "https://", "",
                                   "https://store.example.org/a b", "https://store.example.org/\n--help"}) {
        const auto problem = opener.Open(link);
        ASSERT_TRUE(problem) << link;
        EXPECT_NE(problem->find("not a web link"), std::string::npos) << *problem;
    }
    EXPECT_FALSE(std::filesystem::exists(record_));
}

// Here the failure has to come back from Open itself, since no script exists to leave a record.
TEST(SystemUrlOpener, AMissingOpenerProgramIsAFailureNamingIt) {
    engine::Log log{nullptr, true};
    engine::ScopedService<engine::Log> services{log};
    desktop::SystemUrlOpener opener("/nonexistent/xdg-open");

    const auto problem = opener.Open("https://store.example.org/");

    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("/nonexistent/xdg-open"), std::string::npos) << *problem;
}

}  // namespace
