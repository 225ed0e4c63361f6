/*
 * Puts various things at the path where the consent answer is kept, then checks what
 * ConsentMemory's Load and Save make of them. Load must give no answer for anything unsuitable,
 * and Save must either replace it whole or refuse and leave it alone. A second file, elsewhere,
 * shows whether a write went through a link.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/ads/ConsentMemory.h"
#include "platform/engine/Problem.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {

using ads::ConsentStatus;
using testing_support::ReadFile;
using testing_support::WriteFile;

class ConsentMemoryTest : public ::testing::Test {
public:  // for the cases' set-ups
    // Declared first because members are initialised in order and the paths below are built from
    // it.
    testing_support::TempFolder folder;
    std::filesystem::path file = folder.Path() / "preferences.txt.ad-consent";
    std::filesystem::path elsewhere = folder.Path() / "elsewhere.txt";
    ads::ConsentMemory memory{file};
};

// Start-up reads the file: nothing in its place may block it, cost memory past the cap or be written through.
TEST_F(ConsentMemoryTest, AnythingButASmallRegularFileIsNeitherReadNorWrittenThrough) {
    const struct {
        const char* name;
        std::function<void(const ConsentMemoryTest&)> place;
        const char* problem;
        bool replaced;  ///< whether an answer then takes its place
    } cases[] = {
        {"a pipe", [](const auto& t) { ASSERT_EQ(::mkfifo(t.file.c_str(), 0600), 0); }, "it is a pipe", false},
        {"a link to another file", [](const auto& t) { std::filesystem::create_symlink(t.elsewhere, t.file); },
         "it is a symbolic link", false},
        {"a link to a device", [](const auto& t) { std::filesystem::create_symlink("/dev/zero", t.file); },
         "it is a symbolic link", false},
        {"a folder", [](const auto& t) { std::filesystem::create_directory(t.file); }, "it is a folder", false},
        {"a huge sparse file",
         [](const auto& t) {
             // The file starts with a valid answer and is then stretched to 1 << 30 bytes, about a
             // gigabyte. Load would find a status if it read just the beginning, so the refusal
             // has to come from the size.
             WriteFile(t.file, "status=obtained\n");
             std::filesystem::resize_file(t.file, std::uintmax_t{1} << 30);
         },
         "it is larger than 1024 bytes", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left. For a link this removes the link itself, not its
        // target.
        std::filesystem::remove_all(file);
        WriteFile(elsewhere, "status=obtained\n");
        c.place(*this);
        // symlink_status does not follow links, so a link is recorded as a link and not as the
        // type of its target.
        const std::filesystem::file_type before = std::filesystem::symlink_status(file).type();

        std::string problem;
        // Opening a pipe with no writer normally blocks, so for that row returning at all is part
        // of the check.
        EXPECT_EQ(memory.Load(problem), std::nullopt);
        EXPECT_NE(problem.find(file.string() + ": " + c.problem), std::string::npos) << problem;

        const auto saveProblem = memory.Save(ConsentStatus::Required);
        // Save was given Required, so a write through the link would have changed this text.
        EXPECT_EQ(ReadFile(elsewhere), "status=obtained\n");
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
        // The oversized file is a regular one, so Save may take its place and the new answer reads
        // back.
        if (c.replaced) {
            EXPECT_EQ(saveProblem, std::nullopt);
            EXPECT_EQ(memory.Load(problem), ConsentStatus::Required);
        } else {
            ASSERT_TRUE(saveProblem);
            EXPECT_NE(saveProblem->find(file.string() + ": " + c.problem), std::string::npos) << *saveProblem;
            EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
        }
    }
}

TEST_F(ConsentMemoryTest, AFullDiskKeepsTheEarlierAnswerAndLeavesNoTemporary) {
    ASSERT_EQ(memory.Save(ConsentStatus::Obtained), std::nullopt);
    engine::Problem problem;
    {
        // The limit is confined to this block, so it covers the failing save and not the checks
        // after it.
        const testing_support::FileSizeLimit full(0);
        problem = memory.Save(ConsentStatus::NotRequired);
    }
    ASSERT_TRUE(problem);
    // The message names the .tmp path: the new answer is first written beside the real file, which
    // is why the earlier one survives a failed write.
    EXPECT_NE(problem->find(file.string() + ".tmp"), std::string::npos) << *problem;
    EXPECT_EQ(ReadFile(file), "status=obtained\n");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

}  // namespace
