/*
 * Checks where the program looks for its content folder, given a command-line choice, an
 * environment choice and the executable's path. The helpers lay out an installed tree and several
 * build folders under a temporary root, and each case expects one folder or none. The order of
 * preference is command line, environment, then places worked out from the executable. A failed
 * search must list what it tried.
 */
#include "app/runtime/ContentLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Each layout is made under a fresh folder; paths in the case are relative to it.
struct Layout {
    const char* name;
    const char* executable;
    // An empty string here or in environment means the choice was not given.
    const char* commandLine;
    const char* environment;
    const char* expected;  ///< nullptr: nothing found
};

// From usr/bin the content is reached by going up one level and then down into
// share/microwave/content.
void MakeInstalled(const fs::path& root) {
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/microwave/content/scenes");
}

// A build folder whose content link points at a source tree's content, and a copy of it moved away.
void MakeBuildFolders(const fs::path& root) {
    fs::create_directories(root / "src/content/scenes");
    fs::create_directories(root / "src/build/dev/app/headless");
    // An empty cache file is enough to mark a build folder. The bare folder below gets none, so
    // nothing there looks like a build.
    WriteFile(root / "src/build/dev/CMakeCache.txt", "");
    fs::create_directory_symlink(root / "src/content", root / "src/build/dev/content");
    fs::create_directories(root / "elsewhere");
    // copy_symlinks copies the link itself and not the folder behind it, so the moved build folder
    // depends on a link that still leads to the source tree's content.
    fs::copy(root / "src/build/dev", root / "elsewhere/dev",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // A build folder whose link was never made, and a bin folder with nothing beside it.
    fs::create_directories(root / "nolink/app");
    WriteFile(root / "nolink/CMakeCache.txt", "");
    fs::create_directories(root / "bare/bin");
}

TEST(ContentLocationTest, FindsTheContentOfEachLayout) {
    TempFolder folder;
    MakeInstalled(folder.Path());
    MakeBuildFolders(folder.Path());
    // The folders mine and given are not created by the helpers, yet they are the expected
    // answers: a folder named outright is returned as it is, without a fallback to the installed
    // one.
    const Layout layouts[] = {
        {"installed", "usr/bin/microwave-desktop", "", "", "usr/share/microwave/content"},
        {"build folder", "src/build/dev/app/headless/microwave-headless", "", "", "src/build/dev/content"},
        {"moved build folder copy", "elsewhere/dev/app/headless/microwave-headless", "", "", "elsewhere/dev/content"},
        {"environment over installed", "usr/bin/microwave-desktop", "", "mine", "mine"},
        {"command line over environment", "usr/bin/microwave-desktop", "given", "mine", "given"},
        {"build folder without its link", "nolink/app/microwave-headless", "", "", nullptr},
        {"nothing beside the executable", "bare/bin/microwave-headless", "", "", nullptr},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const fs::path root = folder.Path();
        // Empty text must stay empty. Joined to the root it would become the root folder and look
        // like a choice the user had made.
        const auto rooted = [&](const char* path) {
            return std::string(path).empty() ? std::string() : (root / path).string();
        };
        const app::ContentSearch search =
            app::FindContentFolder(rooted(layout.commandLine), rooted(layout.environment), root / layout.executable);
        if (layout.expected == nullptr) {
            EXPECT_FALSE(search.found);
            EXPECT_FALSE(search.tried.empty());
        } else {
            ASSERT_TRUE(search.found);
            // The path is compared as text, so a build folder must be answered with its link and
            // not with the folder the link points to.
            EXPECT_EQ(search.found->string(), rooted(layout.expected));
        }
    }
}

TEST(ContentLocationTest, AFailedSearchNamesEveryPlaceTried) {
    TempFolder folder;
    MakeBuildFolders(folder.Path());
    // No executable is created at this path; the search works from the path's folders alone.
    const app::ContentSearch search = app::FindContentFolder("", "", folder.Path() / "nolink/app/microwave-headless");
    ASSERT_EQ(search.tried.size(), 2u);
    // The order is part of the check: the installed place beside the executable's folder comes
    // first, then the build folder's link.
    EXPECT_EQ(search.tried[0], (folder.Path() / "nolink/share/microwave/content").string());
    EXPECT_EQ(search.tried[1], (folder.Path() / "nolink/content").string());

    const app::ContentSearch bare = app::FindContentFolder("", "", folder.Path() / "bare/bin/microwave-headless");
    ASSERT_EQ(bare.tried.size(), 2u);
    // No build folder lies above this one, so the second entry must at least mention where the
    // search began.
    EXPECT_NE(bare.tried[1].find((folder.Path() / "bare/bin").string()), std::string::npos) << bare.tried[1];
}

}  // namespace
