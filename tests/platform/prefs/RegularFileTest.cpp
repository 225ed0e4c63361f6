/*
 * Checks that ReplaceRegularFile either swaps in the new contents or leaves what was there,
 * without writing through a link or a pipe. One test puts obstacles at the file's path or at its
 * temporary's path and looks at what is left; the other cuts the write short with a file size
 * limit. Both work inside the fixture's temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/prefs/RegularFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

class ReplaceRegularFileTest : public ::testing::Test {
public:  // for the cases' set-ups
    // Declared first because the paths below are built from it, and members are initialised in
    // order of declaration.
    testing_support::TempFolder folder;
    std::filesystem::path file = folder.Path() / "settings.txt";
    std::filesystem::path temporary = folder.Path() / "settings.txt.tmp";
    std::filesystem::path elsewhere = folder.Path() / "elsewhere.txt";
};

TEST_F(ReplaceRegularFileTest, NothingInTheWayIsWrittenThroughAndNoTemporaryIsLeft) {
    const struct {
        const char* name;
        std::function<void(const ReplaceRegularFileTest&)> place;
        const char* refusal;  ///< what the message says; none when the file is replaced
    } cases[] = {
        {"a link in the file's place", [](const auto& t) { std::filesystem::create_symlink(t.elsewhere, t.file); },
         "it is a symbolic link"},
        {"a folder in the file's place", [](const auto& t) { std::filesystem::create_directory(t.file); },
         "it is a folder"},
        {"a pipe in the file's place", [](const auto& t) { ASSERT_EQ(::mkfifo(t.file.c_str(), 0600), 0); },
         "it is a pipe"},
        {"a link in the temporary's place",
         [](const auto& t) { std::filesystem::create_symlink(t.elsewhere, t.temporary); }, nullptr},
        {"a pipe in the temporary's place", [](const auto& t) { ASSERT_EQ(::mkfifo(t.temporary.c_str(), 0600), 0); },
         "it is a pipe"},
        {"a temporary left by an interrupted write", [](const auto& t) { WriteFile(t.temporary, "half a fi"); },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a link itself and not its target, and takes folders and pipes too, so
        // the next set-up finds both paths free; mkfifo would fail on a leftover.
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(temporary);
        WriteFile(elsewhere, "someone else's\n");
        c.place(*this);
        // symlink_status does not follow links, so a link counts as a link here even though its
        // target is a plain file.
        const std::filesystem::file_type before = std::filesystem::symlink_status(file).type();

        const auto problem = prefs::ReplaceRegularFile(file, "new\n");
        EXPECT_EQ(ReadFile(elsewhere), "someone else's\n");
        if (c.refusal == nullptr) {
            EXPECT_EQ(problem, std::nullopt);
            EXPECT_EQ(ReadFile(file), "new\n");
            // Plain exists would follow a link and report a dangling one as missing; asking about
            // the path itself catches that as well.
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
        } else {
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(c.refusal), std::string::npos) << *problem;
            EXPECT_NE(problem->find(folder.Path().string()), std::string::npos) << *problem;
            EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
        }
    }
}

TEST_F(ReplaceRegularFileTest, AFullDiskKeepsTheOldFileAndLeavesNoTemporary) {
    // With no room at all the temporary is made but stays empty; with a little, it is cut short.
    for (const rlim_t room : {rlim_t{0}, rlim_t{5}}) {
        SCOPED_TRACE(room);
        WriteFile(file, "old\n");
        engine::Problem problem;
        {
            // The inner block ends this object's life before the checks, so the limit covers the
            // replacement but not the next round's WriteFile.
            const testing_support::FileSizeLimit full(room);
            problem = prefs::ReplaceRegularFile(file, std::string(100, 'x'));
        }
        ASSERT_TRUE(problem);
        // A write past the process's file size limit fails with EFBIG, which stands in for a full
        // disk here; the 100 bytes exceed both limits.
        EXPECT_NE(problem->find("cannot write " + temporary.string() + ": " + std::strerror(EFBIG)), std::string::npos)
            << *problem;
        EXPECT_EQ(ReadFile(file), "old\n");
        EXPECT_FALSE(std::filesystem::exists(temporary));
    }
}

}  // namespace
