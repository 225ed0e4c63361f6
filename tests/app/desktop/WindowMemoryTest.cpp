/*
 * Checks that the window's size and full-screen flag survive a round trip through a small text
 * file beside the save, and that an unusable file is ignored and logged. Each test has its own
 * temporary folder and a log installed as a service. Results are read from three places: what Load
 * and Save return, the logged lines and the files left on disk. A refusal is nullopt from Load and
 * false from Save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/desktop/WindowMemory.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

class WindowMemoryTest : public ::testing::Test {
protected:
    // Each member is built from the ones above it: folder, then save, then memory. The log must
    // likewise come before the service that refers to it.
    testing_support::TempFolder folder;
    std::filesystem::path save = folder.Path() / "game" / "preferences.txt";
    desktop::WindowMemory memory{save};
    engine::Log log{nullptr, true};
    engine::ScopedService<engine::Log> services{log};
};

TEST_F(WindowMemoryTest, KeepsTheWindowBesideTheSaveForTheNextStart) {
    EXPECT_EQ(memory.File(), folder.Path() / "game" / "preferences.txt.window");
    EXPECT_EQ(memory.Load(), std::nullopt);
    // A missing file is reported too, with a single line that contains its path.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(memory.File().string()), std::string::npos) << log.Lines()[0];

    // The save's folder may not be there yet on a first start.
    ASSERT_TRUE(memory.Save({1280, 720, true}));
    EXPECT_EQ(memory.Load(), (desktop::WindowState{1280, 720, true}));
    // No temporary file may remain beside the settings once Save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(memory.File().string() + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(save)) << "the game's own store is not touched";

    // A window made smaller on the command line than the player can drag it is still remembered.
    ASSERT_TRUE(memory.Save({16, 16, false}));
    // Both sides are raised to their minimum: 16 by 16 comes back as 180 by 320.
    EXPECT_EQ(memory.Load(), (desktop::WindowState{180, 320, false}));
}

TEST_F(WindowMemoryTest, ABadFileIsIgnoredWithOneLineNamingTheFileAndTheField) {
    // Each row breaks one rule of the format. The last one is 19 bytes of heading plus 5000 line
    // ends, 5019 in all and so above the 4096 limit. A height of 100 is refused here and not
    // raised to 320, which means the raising in the test above is done by Save.
    const struct {
        std::string bytes;
        const char* named;
    } cases[] = {
        {"width 540\nheight 960\nfullscreen 0\n", "not a window settings file"},
        {"microwave-window 2\nwidth 540\nheight 960\nfullscreen 0\n", "not a window settings file"},
        {"microwave-window 1\nwidth 540\nheight 960\n", "field \"fullscreen\" is missing"},
        {"microwave-window 1\nwidth 99999\nheight 960\nfullscreen 0\n", "field \"width\" is \"99999\""},
        {"microwave-window 1\nwidth 540\nheight 100\nfullscreen 0\n", "field \"height\" is \"100\""},
        {"microwave-window 1\nwidth 540\nheight 960\nfullscreen yes\n", "field \"fullscreen\" is \"yes\""},
        {"microwave-window 1\nwidth 5 40\nheight 960\nfullscreen 0\n", "field \"width\" is \"5 40\""},
        {"microwave-window 1\nwidth 540\nwidth 600\nheight 960\nfullscreen 0\n", "field \"width\" appears twice"},
        {"microwave-window 1\nwidth 540\nheight 960\nfullscreen 0\ndepth 3\n", "unknown field \"depth\""},
        {"microwave-window 1\n" + std::string(5000, '\n'), "larger than 4096 bytes"},
    };
    // Save has not run in this test, so the folder has to be made before a file can be written
    // into it.
    std::filesystem::create_directories(save.parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        // Without this the lines of earlier cases would pile up and the count of exactly one would
        // fail.
        log.Clear();
        WriteFile(memory.File(), c.bytes);
        EXPECT_EQ(memory.Load(), std::nullopt);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(memory.File().string() + ": "), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.named), std::string::npos) << log.Lines()[0];
    }
    // As an editor may leave it: Windows line ends, no last line end.
    WriteFile(memory.File(), "microwave-window 1\r\nfullscreen 0\r\nheight 700\r\nwidth 400");
    // The fields stand in a different order from the cases above, so the reader must go by name
    // and not by position.
    EXPECT_EQ(memory.Load(), (desktop::WindowState{400, 700, false}));
}

TEST_F(WindowMemoryTest, ALinkOrAFolderInItsPlaceIsNeitherFollowedNorReplaced) {
    std::filesystem::create_directories(save.parent_path());
    const std::filesystem::path elsewhere = folder.Path() / "elsewhere.txt";
    // The target holds valid settings on purpose: if Load followed the link it would return 400 by
    // 700 instead of nullopt.
    WriteFile(elsewhere, "microwave-window 1\nwidth 400\nheight 700\nfullscreen 0\n");
    std::filesystem::create_symlink(elsewhere, memory.File());
    EXPECT_EQ(memory.Load(), std::nullopt);
    EXPECT_TRUE(log.Contains("symbolic link")) << log.Lines().back();
    EXPECT_FALSE(memory.Save({600, 900, false}));
    EXPECT_TRUE(std::filesystem::is_symlink(memory.File()));
    // Together with the check above, this covers both ways Save could go wrong: replacing the link
    // with a file, or writing through it into the target.
    EXPECT_EQ(ReadFile(elsewhere), "microwave-window 1\nwidth 400\nheight 700\nfullscreen 0\n");

    // Removes the link itself and leaves its target, which frees the name for a folder.
    std::filesystem::remove(memory.File());
    std::filesystem::create_directory(memory.File());
    EXPECT_EQ(memory.Load(), std::nullopt);
    EXPECT_FALSE(memory.Save({600, 900, false}));
    EXPECT_TRUE(std::filesystem::is_directory(memory.File()));
    EXPECT_TRUE(log.Contains("folder")) << log.Lines().back();
}

}  // namespace
