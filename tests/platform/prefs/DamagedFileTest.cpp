#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Services.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/PreferenceFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class DamagedFile : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    std::filesystem::path file = folder.Path() / "prefs.txt";
    engine::Log log{nullptr, true};
    testing_support::ManualClock clock;
    engine::ScopedServices services{&log, nullptr, &clock};

    void SetUp() override { clock.SetUtc(engine::kUnixEpochTicks + 1'767'225'600LL * engine::kTicksPerSecond); }
};

TEST_F(DamagedFile, IsMovedAsideLoggedAndTheStoreStartsEmpty) {
    const std::string good = prefs::FormatPreferences({{"money", 120.0f}, {"moneyseed", 77}, {"ent", std::string("1")}});
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", "\x7f" "ELF\x02\x01\x01 not preferences at all\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        log.Clear();
        testing_support::WriteFile(file, c.bytes);

        prefs::FilePreferenceStore store(file);
        EXPECT_TRUE(store.Values().empty());
        const auto aside = folder.Path() / "prefs.txt.damaged-20260101T000000Z";
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::filesystem::path>{aside});
        EXPECT_EQ(testing_support::ReadFile(aside), c.bytes);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(aside.string()), std::string::npos) << log.Lines()[0];

        // The next save writes a fresh file and leaves the damaged one alone.
        store.SetInt("capa", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(prefs::FilePreferenceStore(file).GetInt("capa"), 1);
        EXPECT_EQ(testing_support::ReadFile(aside), c.bytes);
    }
}

TEST_F(DamagedFile, ASecondDamagedFileInTheSameSecondGetsItsOwnName) {
    testing_support::WriteFile(file, "first");
    prefs::FilePreferenceStore first(file);
    testing_support::WriteFile(file, "second");
    prefs::FilePreferenceStore second(file);

    EXPECT_EQ(testing_support::ReadFile(folder.Path() / "prefs.txt.damaged-20260101T000000Z"), "first");
    EXPECT_EQ(testing_support::ReadFile(folder.Path() / "prefs.txt.damaged-20260101T000000Z-2"), "second");
}

TEST_F(DamagedFile, AnUnreadableFileIsMovedAsideToo) {
    std::filesystem::create_directories(file / "not a file");
    prefs::FilePreferenceStore store(file);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "prefs.txt.damaged-20260101T000000Z" / "not a file"));
    EXPECT_TRUE(log.Contains("cannot be read")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    store.SetInt("k", 1);
    EXPECT_TRUE(store.Save());
}

TEST_F(DamagedFile, AMissingFileIsNoDamage) {
    prefs::FilePreferenceStore store(file);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
