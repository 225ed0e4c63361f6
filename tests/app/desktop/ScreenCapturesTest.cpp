/*
 * Tests that write a tiny image through desktop::WritePng into a fresh temporary folder and then
 * look at what is on disk. Success is an empty engine::Problem. The failure cases check that the
 * message names the path concerned and that the folder or the other file is left as it should be.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/desktop/ScreenCaptures.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// Two by two pixels at four bytes each, hence 16 bytes.
const desktop::Image kImage{2, 2, std::vector<std::uint8_t>(16, 200)};

TEST(WritePng, WritesAPngIntoANewFolderAndNeverThroughALink) {
    testing_support::TempFolder folder;
    const std::filesystem::path capture = folder.Path() / "captures" / "1.png";
    ASSERT_EQ(desktop::WritePng(capture, kImage), std::nullopt);
    EXPECT_EQ(ReadFile(capture).substr(0, 8), "\x89PNG\r\n\x1a\n");

    const std::filesystem::path elsewhere = folder.Path() / "elsewhere.txt";
    WriteFile(elsewhere, "someone else's\n");
    const std::filesystem::path link = folder.Path() / "captures" / "2.png";
    std::filesystem::create_symlink(elsewhere, link);
    const auto problem = desktop::WritePng(link, kImage);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(link.string() + ": it is a symbolic link"), std::string::npos) << *problem;
    // The refusal alone is not enough: the link's target must also still hold its old text.
    EXPECT_EQ(ReadFile(elsewhere), "someone else's\n");
}

TEST(WritePng, AFullDiskLeavesNoCaptureNorTemporary) {
    testing_support::TempFolder folder;
    const std::filesystem::path capture = folder.Path() / "1.png";
    engine::Problem problem;
    {
        // A PNG's signature and header chunk already take 33 bytes, so a limit of 16 makes the
        // write fail partway. The scope ends the limit before the checks run.
        const testing_support::FileSizeLimit full(16);
        problem = desktop::WritePng(capture, kImage);
    }
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(capture.string() + ".tmp"), std::string::npos) << *problem;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
