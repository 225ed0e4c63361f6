/*
 * Exercises what a FilePreferenceStore does at load, and at the saves that follow, when its file
 * is damaged, unreadable, too large, empty or missing. The fixture supplies a temporary folder, a
 * log and a clock set by hand; the log and clock reach the store as installed services, not as
 * arguments. In the tests with case tables, StartOver empties the folder, the case puts something
 * in place of the file or its spare, and a new store is built on the path. The checks then compare
 * the values, the folder's contents and the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/PreferenceFile.h"
#include "platform/prefs/SaveSlot.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// Sorted because directory_iterator gives entries in no set order, while the tests compare against
// an exact list. Just the top level is listed, so a folder counts as one entry whatever it holds.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class DamagedFile : public ::testing::Test {
protected:
    // Later members are initialised from earlier ones: the paths from the folder, the services
    // from the log and the clock. Destruction runs in reverse, so the services go before the
    // objects they refer to. Keep this order.
    testing_support::TempFolder folder;
    std::filesystem::path file = folder.Path() / "prefs.txt";
    std::filesystem::path spare = prefs::FilePreferenceStore::SpareFile(file);
    std::filesystem::path aside = folder.Path() / "prefs.txt.damaged-20260101T000000Z";
    engine::Log log{nullptr, true};
    testing_support::ManualClock clock;
    engine::ScopedService<engine::Log> installedLog{log};
    engine::ScopedService<const engine::Clock> installedClock{clock};

    // 1767225600 seconds after the Unix epoch is 2026-01-01T00:00:00Z, the time spelled out in the
    // name held by aside. Change one and the other must follow.
    void SetUp() override { clock.SetUtc(engine::kUnixEpochTicks + 1'767'225'600LL * engine::kTicksPerSecond); }

    // Needed before each case: the clock stands still, so a copy left by an earlier case would
    // already hold the name in aside, and old log lines would upset the line count. remove_all
    // deletes the folder itself too, so it is made again.
    void StartOver() {
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        log.Clear();
    }

    std::string AllLines() const {
        std::string all;
        for (const std::string& line : log.Lines()) all += line + "\n";
        return all;
    }
};

TEST_F(DamagedFile, EveryLineThatParsesIsLoadedAndACopyOfTheFileIsKept) {
    const std::string head = "microwave-preferences 1\ni SFXOn 0\ni eucookieconsent 2\n";
    const prefs::PreferenceMap settings{{"SFXOn", 0}, {"eucookieconsent", 2}};
    struct Case {
        const char* what;
        std::string bytes;
        prefs::PreferenceMap kept;
        std::vector<std::string> logged;  // what the log names, besides the summary
    };
    // The count in the end line covers dropped lines too: "a key twice" has four value lines,
    // keeps three and says end 4, so no complaint about the count is expected. The length 16
    // carries the string past the stray NUL, where a plain literal would stop. ELF is a literal of
    // its own because its E would otherwise be read as another hex digit of \x7f.
    const Case cases[] = {
        {"a key twice",
         head + "i capa 1\ni capa 2\nend 4\n",
         {{"SFXOn", 0}, {"eucookieconsent", 2}, {"capa", 1}},
         {"prefs.txt: line 5: key \"capa\" appears again (first on line 4); dropped"}},
        {"a stray NUL",
         head + std::string("i ca\0pa 1\nend 3\n", 16),
         settings,
         {"prefs.txt: line 4: bad escape in the key; dropped"}},
        {"cut off",
         head + "f money 42f0",
         settings,
         {"line 4: cut off (no line end); dropped", "no end line after line 4"}},
        {"no preferences at all",
         "\x7f"
         "ELF\x02\x01\x01 not preferences\n",
         {},
         {"line 1: not a preferences file"}},
        {"a save changed by hand",
         [&] {
             std::string slot = prefs::FormatSlot(3, head + "end 2\n");
             return slot.replace(slot.find("SFXOn 0"), 7, "SFXOn x");
         }(),
         {{"eucookieconsent", 2}},
         {"prefs.txt: the checksum does not match", "prefs.txt: line 3: bad value for key \"SFXOn\"; dropped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        testing_support::WriteFile(file, c.bytes);

        prefs::FilePreferenceStore store(file);
        EXPECT_EQ(store.Values(), c.kept);
        // The constructor alone has made the copy. The damaged file is still in its place, and
        // loading has created no spare.
        EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::filesystem::path>{file, aside}));
        EXPECT_EQ(testing_support::ReadFile(aside), c.bytes);
        for (const std::string& fragment : c.logged) {
            EXPECT_TRUE(log.Contains(fragment)) << fragment << "\n" << AllLines();
        }
        EXPECT_TRUE(log.Contains(file.string() + " is damaged: loaded the " + std::to_string(c.kept.size()) +
                                 " values that could be read; kept the file as it was in " + aside.string()))
            << AllLines();
        // One line for each listed fragment and one for the summary, so an unexpected extra
        // message fails the case too.
        EXPECT_EQ(log.Lines().size(), c.logged.size() + 1) << AllLines();

        // Saving writes what was loaded, and the copy stays as it was.
        store.SetInt("capa", 7);
        ASSERT_TRUE(store.Save());
        ASSERT_TRUE(store.Save());
        prefs::PreferenceMap saved = c.kept;
        saved["capa"] = 7;
        EXPECT_EQ(prefs::FilePreferenceStore(file).Values(), saved);
        EXPECT_EQ(testing_support::ReadFile(aside), c.bytes);
    }
}

// The clock does not move between the two loads, so both copies would get the same name. The
// second takes the suffix -2, and the first keeps its bytes.
TEST_F(DamagedFile, ASecondDamagedFileInTheSameSecondGetsItsOwnName) {
    testing_support::WriteFile(file, "first");
    prefs::FilePreferenceStore first(file);
    testing_support::WriteFile(file, "second");
    prefs::FilePreferenceStore second(file);

    EXPECT_EQ(testing_support::ReadFile(aside), "first");
    EXPECT_EQ(testing_support::ReadFile(aside.string() + "-2"), "second");
}

TEST_F(DamagedFile, AFileThatCannotBeReadIsLeftAloneAndTheGamePlaysWithoutSaving) {
    struct Case {
        const char* what;
        // Returns void because ASSERT_EQ needs that; a failed one leaves just this function, not
        // the test.
        std::function<void()> make;
        std::filesystem::file_type type;
        const char* reason;
    };
    // A blocking open of a pipe without a writer would hang, and /dev/zero has no end to read to,
    // so the store has to learn what the path is before reading it. The file in the last case
    // holds valid preferences, so it is the permissions alone that keep money from loading.
    const std::vector<Case> cases = {
        {"a folder in its place",
         [&] {
             std::filesystem::create_directories(file / "inside");
             testing_support::WriteFile(file / "inside" / "keep.txt", "mine");
         },
         std::filesystem::file_type::directory, "it is a folder"},
        {"a device", [&] { std::filesystem::create_symlink("/dev/zero", file); }, std::filesystem::file_type::symlink,
         "it is a device"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, std::filesystem::file_type::fifo,
         "it is a pipe"},
        {"no permission",
         [&] {
             testing_support::WriteFile(file, prefs::FormatPreferences({{"money", 5.0f}}));
             std::filesystem::permissions(file, std::filesystem::perms::none);
         },
         std::filesystem::file_type::regular, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string_view(c.what) == "no permission" && ::geteuid() == 0) continue;  // root reads anyway
        StartOver();
        c.make();
        std::vector<std::string> told;
        prefs::FilePreferenceStore store(file, [&](const std::string& notice) { told.push_back(notice); });
        EXPECT_TRUE(store.Values().empty());
        EXPECT_TRUE(log.Contains(file.string() + " cannot be read (" + c.reason)) << AllLines();
        EXPECT_TRUE(log.Contains("the game plays without saving")) << AllLines();
        EXPECT_EQ(told, std::vector<std::string>{"Your saved game cannot be read, so this game will not be saved."});

        store.SetInt("capa", 1);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::filesystem::path>{file});
        // symlink_status looks at the link itself; status would follow it and report the device.
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), c.type);
        // Still the one notice from the load: the two refused saves add none.
        EXPECT_EQ(told.size(), 1u);
        if (c.type == std::filesystem::file_type::directory) {
            EXPECT_EQ(testing_support::ReadFile(file / "inside" / "keep.txt"), "mine");
        }
    }
}

TEST_F(DamagedFile, ASpareThatIsNoRegularFileIsReplaced) {
    const auto elsewhere = folder.Path() / "elsewhere.txt";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"a folder", [&] { std::filesystem::create_directories(spare / "inside"); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(spare.c_str(), 0600), 0); }},
        {"a link to another file",
         [&] {
             testing_support::WriteFile(elsewhere, "not a save");
             std::filesystem::create_symlink(elsewhere, spare);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        prefs::FilePreferenceStore store(file);
        store.SetInt("generation", 1);
        ASSERT_TRUE(store.Save());
        // The first save is in file. Clearing the spare's place lets the case put its own object
        // there, where the next save is due to go.
        std::filesystem::remove(spare);
        c.make();
        // Pushed out of the spare's place, and the game saves into a regular file of its own.
        prefs::FilePreferenceStore reloaded(file);
        reloaded.SetInt("generation", 2);
        ASSERT_TRUE(reloaded.Save()) << AllLines();
        EXPECT_EQ(std::filesystem::symlink_status(spare).type(), std::filesystem::file_type::regular);
        // Taken without following links, so a link that was moved aside counts as existing by
        // itself.
        const auto pushedOut = std::filesystem::symlink_status(spare.string() + ".damaged-20260101T000000Z");
        EXPECT_TRUE(std::filesystem::exists(pushedOut));
        EXPECT_TRUE(log.Contains("replaced " + spare.string())) << AllLines();
        EXPECT_EQ(prefs::FilePreferenceStore(file).GetInt("generation"), 2);
    }
    // The link is the last case and no StartOver follows it, so the file it pointed to is still
    // there. Its text shows that the save did not write through the link.
    EXPECT_EQ(testing_support::ReadFile(elsewhere), "not a save");
}

TEST_F(DamagedFile, AFileTooLargeIsMovedAsideUnreadAndUncut) {
    // One byte over the limit. A damaged file is copied, but this one is moved: afterwards the
    // folder holds just the aside file, at its full size.
    const std::string huge(prefs::FilePreferenceStore::kMaxFileBytes + 1, '\n');
    testing_support::WriteFile(file, huge);
    prefs::FilePreferenceStore store(file);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::filesystem::path>{aside});
    EXPECT_EQ(std::filesystem::file_size(aside), huge.size());
    EXPECT_TRUE(log.Contains("is no saved game (it is larger than 4 MiB); moved it aside as " + aside.string()))
        << AllLines();
    store.SetInt("capa", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(prefs::FilePreferenceStore(file).GetInt("capa"), 1);
}

// The log is not cleared between the two halves, so the final check covers both the missing and
// the empty file.
TEST_F(DamagedFile, AMissingOrEmptyFileIsNoDamage) {
    {
        prefs::FilePreferenceStore store(file);
        EXPECT_TRUE(store.Values().empty());
        EXPECT_TRUE(FilesIn(folder.Path()).empty());
    }
    testing_support::WriteFile(file, "");
    prefs::FilePreferenceStore store(file);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::filesystem::path>{file});
    EXPECT_TRUE(log.Lines().empty()) << AllLines();
}

}  // namespace
