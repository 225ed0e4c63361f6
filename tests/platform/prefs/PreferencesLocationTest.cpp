/*
 * Checks which file LocatePreferences picks, handing it a made-up command line and a lookup
 * function in place of the process's own environment. A table walks the order of precedence, and a
 * second test takes the folders away to reach the fallback and its note.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/prefs/PreferencesLocation.h"

namespace {

TEST(PreferencesLocation, FollowsTheCommandLineThenTheEnvironmentThenTheDesktopFolders) {
    struct Case {
        const char* what;
        const char* commandLine;
        std::map<std::string, std::string> environment;
        const char* expected;
    };
    // Some rows also set a source that should lose: the second has HOME beside
    // MICROWAVE_PREFS_FILE, so it fails if their order is swapped.
    const Case cases[] = {
        {"command line wins", "/tmp/mine.txt", {{"MICROWAVE_PREFS_FILE", "/tmp/env.txt"}}, "/tmp/mine.txt"},
        {"environment file", "", {{"MICROWAVE_PREFS_FILE", "/tmp/env.txt"}, {"HOME", "/home/p"}}, "/tmp/env.txt"},
        {"XDG data folder", "", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/microwave/preferences.txt"},
        {"relative XDG folder is ignored",
         "",
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/microwave/preferences.txt"},
        {"empty variables are unset",
         "",
         {{"MICROWAVE_PREFS_FILE", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/microwave/preferences.txt"},
    };
    for (const Case& c : cases) {
        // Gives nullptr for a name the row does not list but an empty string for one it lists as
        // empty, so the last row differs from a missing variable. The pointer stays good because
        // the row's map outlives the call.
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        const prefs::PreferencesLocation location = prefs::LocatePreferences(c.commandLine, lookup);
        EXPECT_EQ(location.file, c.expected) << c.what;
        EXPECT_EQ(location.note, std::nullopt) << c.what;
    }
}

TEST(PreferencesLocation, WithoutADataFolderTheWorkingFolderIsUsedAndSaidOnce) {
    const prefs::PreferencesLocation location =
        prefs::LocatePreferences("", [](const char*) -> const char* { return nullptr; });
    // Built from the current folder at run time, so the test can be started from anywhere.
    const auto expected = std::filesystem::current_path() / "preferences.txt";
    EXPECT_EQ(location.file, expected);
    ASSERT_TRUE(location.note.has_value());
    EXPECT_NE(location.note->find("neither XDG_DATA_HOME nor HOME is set"), std::string::npos) << *location.note;
    EXPECT_NE(location.note->find(expected.string()), std::string::npos) << *location.note;
}

}  // namespace
