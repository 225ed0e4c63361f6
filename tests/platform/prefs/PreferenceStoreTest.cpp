#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Services.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/MapPreferenceStore.h"
#include "platform/prefs/PreferenceFile.h"
#include "tests/support/TempFolder.h"

namespace {

using prefs::MemoryPreferenceStore;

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
    EXPECT_EQ(store.SaveCount(), 0);
}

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
        {"nan with payload", std::bit_cast<float>(0x7fc12345u)},
        {"empty", std::string()},
        {"every byte", [] {
             std::string all;
             for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
             return all;
         }()},
        {"line\nbreaks and spaces", std::string("a b\nc\\d\r\n")},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"", std::string("empty key")},
        {"end 3", 3},
    };
}

void ExpectSameBits(const prefs::PreferenceMap& expected, const prefs::PreferenceMap& actual) {
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [key, value] : expected) {
        const auto found = actual.find(key);
        ASSERT_NE(found, actual.end()) << key;
        ASSERT_EQ(found->second.index(), value.index()) << key;
        if (const auto* real = std::get_if<float>(&value)) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(found->second)), std::bit_cast<std::uint32_t>(*real))
                << key;
        } else {
            EXPECT_EQ(found->second, value) << key;
        }
    }
}

TEST(PreferenceFile, KeepsKindsFloatBitsAndEveryByte) {
    const prefs::PreferenceMap values = AwkwardValues();
    const std::string text = prefs::FormatPreferences(values);
    auto parsed = prefs::ParsePreferences(text);
    ASSERT_TRUE(std::holds_alternative<prefs::PreferenceMap>(parsed)) << std::get<std::string>(parsed);
    ExpectSameBits(values, std::get<prefs::PreferenceMap>(parsed));
}

TEST(PreferenceFile, RejectsDamagedText) {
    const std::string good = prefs::FormatPreferences({{"money", 12.5f}, {"capa", 2}, {"ent", std::string("638")}});
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"cut inside a line", good.substr(0, good.size() - 4), "cut off"},
        {"cut after a whole line", good.substr(0, good.find("end")), "no end line"},
        {"garbage", "\x89PNG\r\n\x1a\n garbage", "not a preferences file"},
        {"unknown kind", "microwave-preferences 1\nx k 1\nend 1\n", "bad value"},
        {"integer out of range", "microwave-preferences 1\ni k 2147483648\nend 1\n", "bad value"},
        {"float not eight hex digits", "microwave-preferences 1\nf k 3f80000\nend 1\n", "bad value"},
        {"bad escape", "microwave-preferences 1\ns k \\zz\nend 1\n", "bad value"},
        {"escape cut short", "microwave-preferences 1\ns k ab\\4\nend 1\n", "bad value"},
        {"raw space in a value", "microwave-preferences 1\ns k a b\nend 1\n", "bad value"},
        {"key twice", "microwave-preferences 1\ni k 1\ni k 2\nend 2\n", "appears twice"},
        {"wrong count", "microwave-preferences 1\ni k 1\nend 2\n", "end line"},
        {"text after the end", good + "i late 1\n", "after the end"},
        {"text after blank padding", good + "\n\n \n", "after the end"},
        {"missing value", "microwave-preferences 1\ni k\nend 1\n", "expected a kind"},
    };
    for (const Case& c : cases) {
        auto parsed = prefs::ParsePreferences(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.what;
        EXPECT_NE(std::get<std::string>(parsed).find(c.message), std::string::npos)
            << c.what << ": " << std::get<std::string>(parsed);
    }
}

TEST(FilePreferenceStore, ASavedStoreReloadsExactly) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "nested" / "prefs.txt";
    {
        prefs::FilePreferenceStore store(file);
        EXPECT_TRUE(store.Values().empty());
        for (const auto& [key, value] : AwkwardValues()) {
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
        store.SetInt("set after the save", 1);
    }
    prefs::FilePreferenceStore reloaded(file);
    ExpectSameBits(AwkwardValues(), reloaded.Values());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    reloaded.DeleteAll();
    ASSERT_TRUE(reloaded.Save());
    EXPECT_TRUE(prefs::FilePreferenceStore(file).Values().empty());
}

TEST(FilePreferenceStore, ASmallerStoreSavedOverTheReusedFileKeepsNoOldBytes) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "prefs.txt";
    prefs::FilePreferenceStore store(file);
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'x'));
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Save());  // both files now hold the large store
    store.DeleteAll();
    store.SetInt("left", 1);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Save());
    const prefs::FilePreferenceStore reloaded(file);
    EXPECT_EQ(reloaded.Values(), store.Values());
}

TEST(FilePreferenceStore, AFailedSaveSaysSoAndNamesTheFile) {
    testing_support::TempFolder folder;
    testing_support::WriteFile(folder.Path() / "not a folder", "x");
    const auto file = folder.Path() / "not a folder" / "prefs.txt";
    engine::Log log(nullptr, true);
    engine::ScopedServices services(&log, nullptr, nullptr);

    prefs::FilePreferenceStore store(file);
    store.SetInt("k", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("could not save " + file.string())) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

}  // namespace
