#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs/FilePreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace {

/// A store the size of the game's: every value derives from the generation, and one key comes and
/// goes, so a torn file would show as values of two generations or a wrong set of keys.
void WriteGeneration(prefs::PreferenceStore& store, std::int32_t generation, std::size_t fillerBytes = 0) {
    store.SetInt("generation", generation);
    for (int i = 0; i < 13; ++i) {
        const std::string n = std::to_string(i);
        store.SetInt("int" + n, generation * (i + 1));
        store.SetFloat("float" + n, static_cast<float>(generation) + 0.25f * static_cast<float>(i));
        store.SetString("text" + n, std::string(static_cast<std::size_t>(i + generation % 50), 'x') + n);
    }
    if (fillerBytes > 0) {
        store.SetString("filler", std::string(fillerBytes, static_cast<char>('a' + generation % 26)));
    }
    if (generation % 2 == 0) {
        store.SetInt("even", 1);
    } else {
        store.DeleteKey("even");
    }
}

/// Saves new generations until killed; writes one byte to ready after the first save, so every
/// kill lands while saves are running.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int ready, std::size_t fillerBytes = 0) {
    prefs::FilePreferenceStore store(file);
    for (std::int32_t generation = store.GetInt("generation") + 1;; ++generation) {
        WriteGeneration(store, generation, fillerBytes);
        if (!store.Save()) ::_exit(3);
        if (ready >= 0) {
            const char byte = 1;
            if (::write(ready, &byte, 1) != 1) ::_exit(4);
            ::close(ready);
            ready = -1;
        }
    }
}

TEST(CrashSafety, EveryReloadAfterAKillHoldsOneWholeSavedState) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "prefs.txt";
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);

    std::int32_t lastGeneration = 0;
    constexpr int kKills = 220;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            SaveForever(file, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const ssize_t got = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(got, 1) << "the saving child failed before its first save, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;

        const prefs::FilePreferenceStore reloaded(file);
        const std::int32_t generation = reloaded.GetInt("generation");
        // The child saved at least once more before the kill, and that save was complete.
        ASSERT_GT(generation, lastGeneration) << "kill " << kill << " lost saved progress";
        prefs::MemoryPreferenceStore expected;
        WriteGeneration(expected, generation);
        ASSERT_EQ(reloaded.Values(), expected.Values()) << "kill " << kill << " left a torn state";
        lastGeneration = generation;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
    }
}

// Power lost in the middle of a save leaves the slot being written with its first sectors new and
// the rest old; whatever the cut, a reload holds one whole saved state, the newest or the one before.
TEST(CrashSafety, ASaveTornAtAnySectorLeavesTheNewOrThePreviousState) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "prefs.txt";
    constexpr std::size_t kFiller = 6000;  // a slot of a few sectors
    prefs::FilePreferenceStore store(file);
    std::string before;
    for (std::int32_t generation = 1; generation <= 3; ++generation) {
        if (generation == 3) before = testing_support::ReadFile(file);
        WriteGeneration(store, generation, kFiller);
        ASSERT_TRUE(store.Save());
    }
    const std::string after = testing_support::ReadFile(file);  // the third save went over the first
    ASSERT_EQ(after.size(), before.size());
    const std::size_t padding = after.size() - after.find_last_not_of('\n') - 2;  // blank lines after the save

    // The disk may have written the sectors in either order.
    for (const bool newFirst : {true, false}) {
        for (std::size_t cut = 0; cut <= after.size(); cut += 512) {
            const std::string& head = newFirst ? after : before;
            const std::string& tail = newFirst ? before : after;
            testing_support::WriteFile(file, head.substr(0, cut) + tail.substr(cut));
            const prefs::FilePreferenceStore reloaded(file);
            const std::int32_t generation = reloaded.GetInt("generation");
            const bool allNew = newFirst ? cut >= after.size() - padding : cut == 0;
            EXPECT_EQ(generation, allNew ? 3 : 2) << "cut at " << cut << (newFirst ? ", new sectors first" : "");
            prefs::MemoryPreferenceStore expected;
            WriteGeneration(expected, generation, kFiller);
            EXPECT_EQ(reloaded.Values(), expected.Values()) << "cut at " << cut;
        }
    }
}

// Two copies of the game started on one file: the last save wins, but no save tears another.
TEST(CrashSafety, TwoGamesSavingTheSameFileNeverTearIt) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "prefs.txt";
    constexpr std::size_t kFiller = 64 * 1024;  // many pages, so a write over a write would show
    for (int round = 0; round < 20; ++round) {
        pid_t children[2];
        int ready[2][2];
        for (int c = 0; c < 2; ++c) {
            ASSERT_EQ(::pipe(ready[c]), 0);
            children[c] = ::fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) {
                ::close(ready[c][0]);
                SaveForever(file, ready[c][1], kFiller);
            }
            ::close(ready[c][1]);
        }
        for (auto& pipe : ready) {
            char byte = 0;
            EXPECT_EQ(::read(pipe[0], &byte, 1), 1);
            ::close(pipe[0]);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (const pid_t child : children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        const prefs::FilePreferenceStore reloaded(file);
        prefs::MemoryPreferenceStore expected;
        WriteGeneration(expected, reloaded.GetInt("generation"), kFiller);
        ASSERT_EQ(reloaded.Values(), expected.Values()) << "round " << round;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
    }
}

// A copy of the game starting while another writes the save waits for the write to end instead of
// reading half a save as a damaged one.
TEST(CrashSafety, AGameStartingDuringAnotherCopysSaveReadsTheWholeSave) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "prefs.txt";
    const auto scratch = folder.Path() / "scratch.txt";
    std::string saves[2];
    for (int generation = 1; generation <= 2; ++generation) {
        {
            prefs::FilePreferenceStore store(scratch);
            WriteGeneration(store, generation, 16 * 1024);
            ASSERT_TRUE(store.Save());
        }
        std::ifstream in(scratch, std::ios::binary);
        saves[generation - 1].assign(std::istreambuf_iterator<char>(in), {});
        prefs::FilePreferenceStore::RemoveFiles(scratch);
    }
    { std::ofstream(file, std::ios::binary) << saves[0]; }

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // The other copy, as it saves: locked, the file half overwritten for a while, then whole.
        const int fd = ::open(file.c_str(), O_WRONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(2);
        const std::string& next = saves[1];
        const std::size_t half = next.size() / 2;
        if (::pwrite(fd, next.data(), half, 0) != static_cast<ssize_t>(half)) ::_exit(3);
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::size_t rest = next.size() - half;
        if (::pwrite(fd, next.data() + half, rest, static_cast<off_t>(half)) != static_cast<ssize_t>(rest)) ::_exit(5);
        if (::ftruncate(fd, static_cast<off_t>(next.size())) != 0) ::_exit(6);
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    const prefs::FilePreferenceStore reloaded(file);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(reloaded.GetInt("generation"), 2);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
    }
}

}  // namespace
