/*
 * Tests preferences from the store in memory down to the bytes on disk. The first tests cover
 * typed gets, sets and deletes; the next ones the text form, through FormatPreferences and
 * ParsePreferences, and the slot around it, through FormatSlot and ReadSlot. The rest drive
 * FilePreferenceStore, which saves in turn into a file and its spare, each with a sequence number,
 * and loads the newest whole one. They damage, wrap, replace or block those slots and check that
 * the last good save can still be loaded.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/FloatBits.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/MapPreferenceStore.h"
#include "platform/prefs/PreferenceFile.h"
#include "platform/prefs/SaveSlot.h"
#include "tests/support/TempFolder.h"

namespace {

using prefs::MemoryPreferenceStore;

// Kinds are not converted: the integer 7 read as a float gives the caller's -1.0f, not 7.0f. A get
// thus looks the same for a value of another kind as for an absent key.
TEST(PreferenceStore, AGetOfAnotherKindOrOfAnAbsentKeyReturnsTheDefault) {
    MemoryPreferenceStore store;
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");

    EXPECT_EQ(store.GetInt("i", -1), 7);
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "none"), "none");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetString("s"), "text");
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent", "d"), "d");
}

TEST(PreferenceStore, ASetReplacesTheKindAndDeletesRemoveKeys) {
    MemoryPreferenceStore store;
    store.SetInt("k", 1);
    store.SetString("k", "now a string");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "now a string");

    store.SetInt("other", 2);
    store.DeleteKey("k");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_TRUE(store.HasKey("other"));
    store.DeleteAll();
    EXPECT_TRUE(store.Values().empty());
    // Sets and deletes change memory alone; without a call to Save the count stays at 0.
    EXPECT_EQ(store.SaveCount(), 0);
}

// Values picked to break a text format or a careless comparison: the ends of the integer range,
// floats that decimal text or == could lose, each of the 256 byte values, and keys that are empty,
// hold a line break or look like an end line. The strings with a NUL inside are built with their
// lengths, 7 and 9, because a plain literal would stop after "nul".
prefs::PreferenceMap AwkwardValues() {
    using Limits32 = std::numeric_limits<std::int32_t>;
    return {
        {"int min", Limits32::min()},
        {"int max", Limits32::max()},
        {"minus one", -1},
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"nan with payload", engine::FloatFromBits(0x7fc12345u)},
        {"empty", std::string()},
        {"every byte",
         [] {
             std::string all;
             // The counter is an int because a char could not reach 256, and the loop would not
             // end.
             for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
             return all;
         }()},
        {"line\nbreaks and spaces", std::string("a b\nc\\d\r\n")},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"", std::string("empty key")},
        {"end 3", 3},
    };
}

// Comparing the maps with == would fail on the NaN, which is unequal to itself, and would accept
// 0.0f for -0.0f, so floats are compared by their bits. Equal sizes plus every expected key found
// means that there are no extra keys. A failed ASSERT leaves this helper, not the test that called
// it.
void ExpectSameBits(const prefs::PreferenceMap& expected, const prefs::PreferenceMap& actual) {
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [key, value] : expected) {
        const auto found = actual.find(key);
        ASSERT_NE(found, actual.end()) << key;
        // Checked before the std::get below, which would throw if the kinds differed.
        ASSERT_EQ(found->second.index(), value.index()) << key;
        if (const auto* real = std::get_if<float>(&value)) {
            EXPECT_EQ(engine::FloatBits(std::get<float>(found->second)), engine::FloatBits(*real)) << key;
        } else {
            EXPECT_EQ(found->second, value) << key;
        }
    }
}

TEST(PreferenceFile, KeepsKindsFloatBitsAndEveryByte) {
    const prefs::PreferenceMap values = AwkwardValues();
    const auto parsed = prefs::ParsePreferences(prefs::FormatPreferences(values));
    // The streamed message is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front();
    ExpectSameBits(values, parsed.values);
}

TEST(PreferenceFile, KeepsEveryLineThatParsesAndNamesWhatItDrops) {
    // One header line, three value lines and the end line, five in all. The cases below cut this
    // text or add to it and count on that numbering.
    const std::string good = prefs::FormatPreferences({{"money", 12.5f}, {"capa", 2}, {"ent", std::string("638")}});
    const prefs::PreferenceMap all{{"money", 12.5f}, {"capa", 2}, {"ent", std::string("638")}};
    const std::string head = "microwave-preferences 1\ni SFXOn 0\n";
    const prefs::PreferenceMap sfx{{"SFXOn", 0}};
    struct Case {
        const char* what;
        std::string text;
        prefs::PreferenceMap kept;
        const char* problem;  // null: none
    };
    const Case cases[] = {
        {"whole", good, all, nullptr},
        {"line ends from an editor", "microwave-preferences 1\r\ni SFXOn 0\r\nend 1\r\n", sfx, nullptr},
        {"empty", "", {}, "empty"},
        {"garbage", "\x89PNG\r\n\x1a\n garbage", {}, "line 1: not a preferences file"},
        {"cut inside a line", good.substr(0, good.size() - 4), all, "line 5: cut off (no line end); dropped"},
        {"cut after a whole line", good.substr(0, good.find("end")), all, "no end line after line 4"},
        {"unknown kind", head + "x k 1\nend 2\n", sfx, "line 3: bad value for key \"k\"; dropped"},
        {"integer out of range", head + "i k 2147483648\nend 2\n", sfx, "line 3: bad value"},
        {"float not eight hex digits", head + "f k 3f80000\nend 2\n", sfx, "line 3: bad value"},
        {"bad escape", head + "s k \\zz\nend 2\n", sfx, "line 3: bad value"},
        {"escape cut short", head + "s k ab\\4\nend 2\n", sfx, "line 3: bad value"},
        {"raw space in a value", head + "s k a b\nend 2\n", sfx, "line 3: bad value"},
        {"stray NUL", head + std::string("i k\0 1\nend 2\n", 13), sfx, "line 3: bad escape in the key"},
        {"missing value", head + "i k\nend 2\n", sfx, "line 3: expected a kind, a key and a value"},
        {"key twice: the first stays", head + "i SFXOn 1\nend 2\n", sfx,
         "line 3: key \"SFXOn\" appears again (first on line 2); dropped"},
        {"wrong count", head + "end 2\n", sfx, "line 3: the end line does not match the 1 value lines"},
        {"text after the end", good + "\n\ni late 1\n", all, "line 8: text after the end line; dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = prefs::ParsePreferences(c.text);
        EXPECT_EQ(parsed.values, c.kept);
        if (c.problem == nullptr) {
            EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front();
        } else {
            ASSERT_FALSE(parsed.problems.empty());
            // Just the first problem is compared, and as a fragment, so a case may report more
            // after it.
            EXPECT_NE(parsed.problems.front().find(c.problem), std::string::npos) << parsed.problems.front();
        }
    }
}

TEST(SaveSlot, AWholeSaveReadsBackAndAnyDamageShows) {
    const std::string payload = prefs::FormatPreferences({{"money", 12.5f}, {"capa", 2}});
    const std::string slot = prefs::FormatSlot(41, payload);
    // Newlines after the text must not count as damage, nor show up in the text that is read back.
    const std::string padded = slot + std::string(100, '\n');
    const prefs::SlotContents whole = prefs::ReadSlot(padded);
    EXPECT_TRUE(whole.whole);
    EXPECT_EQ(whole.sequence, 41u);
    EXPECT_EQ(whole.text, payload);

    const std::size_t headerEnd = slot.find('\n');
    // Works on a copy, so each case starts from the same undamaged slot.
    const auto changed = [&](std::size_t at, char to) {
        std::string copy = slot;
        copy[at] = to;
        return copy;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;
    };
    // The checksum covers the sequence number too: turning 41 into 51 is caught. Writing 99 over
    // the two digits of the length claims more bytes than follow the header, hence "cut off". A
    // right checksum is not enough either: "microwavy" has as many letters as the word it replaces
    // and goes through FormatSlot, yet the slot is refused because its text does not parse. Unlike
    // the bare text form, a slot does not accept CR LF line ends.
    const Case cases[] = {
        {"a value changed", changed(slot.rfind('2'), '3'), "checksum"},
        {"the sequence changed", changed(slot.find("41"), '5'), "checksum"},
        {"the length changed", prefs::FormatSlot(41, payload).replace(18, 2, "99"), "cut off"},
        {"cut off", slot.substr(0, slot.size() - 1), "cut off"},
        {"header cut off", slot.substr(0, headerEnd - 3), "header is damaged"},
        {"a text that does not read, checksum put right",
         prefs::FormatSlot(41, std::string(payload).replace(0, 9, "microwavy")), "text does not read"},
        {"line ends from an editor",
         [&] {
             std::string crlf;
             for (const char c : slot) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return crlf;
         }(),
         "header is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const prefs::SlotContents read = prefs::ReadSlot(c.bytes);
        EXPECT_FALSE(read.whole);
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
    }
    // A file of the single-file format is no slot, and no damaged one: its text is all of it.
    const prefs::SlotContents older = prefs::ReadSlot(payload);
    EXPECT_FALSE(older.whole);
    EXPECT_TRUE(older.problem.empty());
    EXPECT_EQ(older.text, payload);
    EXPECT_EQ(older.firstLine, 1u);
}

TEST(FilePreferenceStore, ASavedStoreReloadsExactly) {
    testing_support::TempFolder folder;
    // The folder "nested" does not exist yet; the save has to create it.
    const auto file = folder.Path() / "nested" / "prefs.txt";
    {
        prefs::FilePreferenceStore store(file);
        EXPECT_TRUE(store.Values().empty());
        for (const auto& [key, value] : AwkwardValues()) {
            // The key is captured as &k = key because C++17 does not let a lambda capture a
            // structured binding directly. decay_t strips the const and the reference, so V is the
            // bare type and exactly one of the three setters is compiled for each kind.
            std::visit(
                [&, &k = key](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::int32_t>) store.SetInt(k, v);
                    if constexpr (std::is_same_v<V, float>) store.SetFloat(k, v);
                    if constexpr (std::is_same_v<V, std::string>) store.SetString(k, v);
                },
                value);
        }
        store.SetInt("deleted before the save", 1);
        store.DeleteKey("deleted before the save");
        ASSERT_TRUE(store.Save());
        // Must be missing after the reload: destroying the store does not save what is pending.
        store.SetInt("set after the save", 1);
    }
    prefs::FilePreferenceStore reloaded(file);
    ExpectSameBits(AwkwardValues(), reloaded.Values());
    // One save is enough for both slots to exist.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 2);  // the two slots

    reloaded.DeleteAll();
    ASSERT_TRUE(reloaded.Save());
    EXPECT_TRUE(prefs::FilePreferenceStore(file).Values().empty());
}

TEST(FilePreferenceStore, ASmallerStoreSavedOverTheReusedFileKeepsNoOldBytes) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "prefs.txt";
    prefs::FilePreferenceStore store(file);
    // 300 strings of 40 characters make a save far longer than the one-value saves that follow.
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'x'));
    ASSERT_TRUE(store.Save());
    store.SetInt("round", 2);   // a save that changes nothing writes nothing
    ASSERT_TRUE(store.Save());  // both files now hold the large store
    store.DeleteAll();
    store.SetInt("left", 1);
    // Saves alternate, so it takes two small ones to go over both large files.
    ASSERT_TRUE(store.Save());
    store.SetInt("left", 2);
    ASSERT_TRUE(store.Save());
    const prefs::FilePreferenceStore reloaded(file);
    EXPECT_EQ(reloaded.Values(), store.Values());
}

TEST(FilePreferenceStore, SavesAlternateBetweenTheSlotsAndATornNewestFallsBackToThePrevious) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "prefs.txt";
    const auto spare = prefs::FilePreferenceStore::SpareFile(file);
    prefs::FilePreferenceStore store(file);
    store.SetInt("generation", 1);
    ASSERT_TRUE(store.Save());
    // The spare can already be read after the first save but holds no whole one, so a tear now
    // would have nothing to fall back to but file.
    EXPECT_FALSE(prefs::ReadSlot(testing_support::ReadFile(spare)).whole);
    store.SetInt("generation", 2);
    ASSERT_TRUE(store.Save());
    const std::string first = testing_support::ReadFile(file);
    const std::string second = testing_support::ReadFile(spare);
    EXPECT_EQ(prefs::ReadSlot(first).sequence, 1u);
    EXPECT_EQ(prefs::ReadSlot(second).sequence, 2u);
    EXPECT_EQ(prefs::FilePreferenceStore(file).GetInt("generation"), 2);

    struct Case {
        const char* what;
        std::string newest;
    };
    // Each case spoils the spare, which holds sequence 2, while file keeps sequence 1. The last
    // one has a valid checksum, so the fallback must also depend on whether the text parses.
    const Case cases[] = {
        {"cut off", second.substr(0, 60)},
        {"one byte changed", std::string(second).replace(second.find("generation 2"), 12, "generation 9")},
        {"emptied", ""},
        {"whole, but its text does not read",
         prefs::FormatSlot(2, std::string(prefs::ReadSlot(second).text).replace(0, 9, "microwavy"))},
    };
    engine::Log log(nullptr, true);
    engine::ScopedService<engine::Log> services(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        testing_support::WriteFile(spare, c.newest);
        prefs::FilePreferenceStore reloaded(file);
        EXPECT_EQ(reloaded.GetInt("generation"), 1);
        // The next save goes into the damaged slot, never over the previous save.
        reloaded.SetInt("generation", 3);
        ASSERT_TRUE(reloaded.Save());
        // Byte for byte the first save: had the new one gone here, a tear during it could have
        // cost the only good copy.
        EXPECT_EQ(testing_support::ReadFile(file), first);
        EXPECT_EQ(prefs::FilePreferenceStore(file).GetInt("generation"), 3);
        // Puts generation 2 back, so the next case does not start from the 3 just saved.
        testing_support::WriteFile(spare, second);
    }
    // Still just the two slots: with a whole save to fall back on, no damaged copy is set aside.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST(FilePreferenceStore, TheSaveAfterTheLargestSequenceNumberStaysTheNewest) {
    // The sequence number is unsigned and wraps, so after the top value comes 0. Picking the
    // larger number as the newest would then load the older save; the second case has exactly that
    // pair on disk.
    constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
    const struct {
        const char* what;
        std::uint64_t older, newer;
    } cases[] = {
        {"the newest at the top", kTop - 1, kTop},
        {"the newest just wrapped", kTop, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        const auto file = folder.Path() / "prefs.txt";
        const auto spare = prefs::FilePreferenceStore::SpareFile(file);
        testing_support::WriteFile(file, prefs::FormatSlot(c.older, prefs::FormatPreferences({{"generation", 1}})));
        testing_support::WriteFile(spare, prefs::FormatSlot(c.newer, prefs::FormatPreferences({{"generation", 2}})));
        prefs::FilePreferenceStore store(file);
        EXPECT_EQ(store.GetInt("generation"), 2);
        // Three saves cross the wrap in the first case. From the top value they get 0, 1 and 2,
        // and go into file, spare and file.
        for (int generation = 3; generation <= 5; ++generation) {
            store.SetInt("generation", generation);
            ASSERT_TRUE(store.Save());
            EXPECT_EQ(prefs::FilePreferenceStore(file).GetInt("generation"), generation);
        }
        // Each save went over the older slot: the one before it is still there.
        EXPECT_EQ(prefs::ReadSlot(testing_support::ReadFile(file)).sequence, c.newer + 3);
        EXPECT_EQ(prefs::ReadSlot(testing_support::ReadFile(spare)).sequence, c.newer + 2);
    }
}

TEST(FilePreferenceStore, ASaveOfTheSingleFileFormatIsCarriedOverWithoutBeingLost) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "prefs.txt";
    const auto oldSpare = folder.Path() / "prefs.txt.tmp";
    const std::string old = prefs::FormatPreferences({{"money", 120.0f}, {"SFXOn", 0}});
    testing_support::WriteFile(file, old + std::string(200, '\n'));
    // A different amount of money, so the check on the loaded values shows that file was read and
    // not this one.
    testing_support::WriteFile(oldSpare, prefs::FormatPreferences({{"money", 110.0f}}));
    engine::Log log(nullptr, true);
    engine::ScopedService<engine::Log> services(log);

    prefs::FilePreferenceStore store(file);
    EXPECT_EQ(store.Values(), (prefs::PreferenceMap{{"money", 120.0f}, {"SFXOn", 0}}));
    // The older format counts as a normal save, not as damage, so nothing is logged.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    store.SetInt("capa", 1);
    ASSERT_TRUE(store.Save());
    // The old file stays until a save in the new form is durable beside it.
    EXPECT_EQ(testing_support::ReadFile(file), old + std::string(200, '\n'));
    EXPECT_FALSE(std::filesystem::exists(oldSpare));
    EXPECT_EQ(prefs::FilePreferenceStore(file).GetInt("capa"), 1);

    store.SetInt("capa", 2);
    // The first save went into the spare, so this second one is what replaces the old file with a
    // slot.
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(prefs::ReadSlot(testing_support::ReadFile(file)).whole);
    EXPECT_EQ(prefs::FilePreferenceStore(file).Values(), store.Values());
}

TEST(FilePreferenceStore, EveryFailedSaveIsLoggedAndToldAndTheLastSaveStays) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "prefs.txt";
    engine::Log log(nullptr, true);
    engine::ScopedService<engine::Log> services(log);
    std::vector<std::string> told;
    prefs::FilePreferenceStore store(file, [&](const std::string& notice) { told.push_back(notice); });
    store.SetInt("generation", 1);
    // The second save finds nothing changed, so generation 1 stays the save to fall back on.
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Save());

    // A file size limit makes every write fail, as a full disk would.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with EFBIG, the "File too large" expected below.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    // Just the soft limit is lowered; the hard one stays, so the process may raise the limit again
    // without special rights.
    tiny.rlim_cur = 1;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    store.SetInt("generation", 2);
    // The results are kept and checked later because the limit holds for the whole process: an
    // ASSERT failing here would return with it still in force. The second save must fail as well,
    // so a failed one has to leave the change pending; otherwise it would count as unchanged and
    // return true.
    const bool firstSave = store.Save();
    const bool secondSave = store.Save();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(firstSave);
    EXPECT_FALSE(secondSave);
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [&](const std::string& line) {
                                return line.find("could not save " + file.string()) != std::string::npos;
                            }),
              2);
    // One notice for each failed save, unlike a file that cannot be read at load, which is told
    // once.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("could not be saved (File too large)"), std::string::npos) << told[0];
    EXPECT_EQ(prefs::FilePreferenceStore(file).GetInt("generation"), 1);

    store.SetInt("generation", 3);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log.Contains("saved " + file.string() + " again"));
    EXPECT_EQ(prefs::FilePreferenceStore(file).GetInt("generation"), 3);
}

TEST(FilePreferenceStore, ASaveIntoAFolderThatCannotBeMadeFailsNamingTheFile) {
    testing_support::TempFolder folder;
    // A regular file where the parent folder should be, so creating that folder has to fail.
    // Building the store still works; the failure shows at Save.
    testing_support::WriteFile(folder.Path() / "not a folder", "x");
    const auto file = folder.Path() / "not a folder" / "prefs.txt";
    engine::Log log(nullptr, true);
    engine::ScopedService<engine::Log> services(log);

    prefs::FilePreferenceStore store(file);
    store.SetInt("k", 1);
    EXPECT_FALSE(store.Save());
    // Guards against an empty log, because the message is built when the check fails, which is
    // also when there may be no line to show.
    EXPECT_TRUE(log.Contains("could not save " + file.string())) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

}  // namespace
