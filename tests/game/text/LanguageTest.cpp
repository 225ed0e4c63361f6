/*
 * Checks the text table behind Language: when it is built, what its entries say, and how it
 * answers an unknown language or index. The table is shared by the whole process and stays loaded
 * between tests, so the one test that needs it absent runs in a child process. Other tests compare
 * texts by index, because callers address entries by number.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "game/text/Language.h"
#include "tests/support/TestWorld.h"

namespace {

using game::Language;

// Runs in a fresh process, so the table has not been touched before the lookup. The web build has no
// processes to fork, so it goes without.
#if GTEST_HAS_DEATH_TEST
TEST(LanguageDeathTest, TheFirstLookupBuildsTheTable) {
    // The threadsafe style starts the test program anew for the child. The fast style would merely
    // fork, and the child would inherit a table that an earlier test had already built.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // absentBefore has to be read before GetString, whose call builds the table. The three
    // findings are folded into the exit code, the one result the parent looks at, so 0 means that
    // all of them held.
    EXPECT_EXIT(
        {
            const bool absentBefore = Language::Strings() == nullptr;
            const bool found = Language::GetString(31) == "Play";
            std::exit(absentBefore && found && Language::Strings() != nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
#endif

TEST(LanguageTest, LoadLanguageReplacesTheTableWithAnEqualOne) {
    Language::LoadLanguage();
    const Language::Table* first = Language::Strings();
    // The content is copied before the reload, and first serves afterwards only as an address to
    // compare. The test thus never reads the old table once it has been replaced.
    const Language::Table copy = *first;
    Language::LoadLanguage();
    EXPECT_NE(Language::Strings(), first) << "a fresh table";
    EXPECT_EQ(*Language::Strings(), copy);
}

TEST(LanguageTest, EntriesReadAsWritten) {
    struct Case {
        int index;
        const char* text;
    };
    // The texts must match to the character, including leading and trailing spaces and the \r\n
    // line breaks.
    const Case cases[] = {
        {0, "Capacity: "},
        {2, "$"},
        {10, " to unlock this."},
        {13, "$"},
        {20, "<b>Disclaimer</b>\r\n\r\nDo <b>not</b> try what you do in this game on real microwaves. Ever.\r\n"
             "(Whatever you do will be your sole responsibility.)"},
        {24, "Play with sound for better experience\r\n(especially in the latter stages of the game)"},
        {25, ":"},
        {37, "I agree that the game's own offline ad network may tailor its house ads to me"},
        {41, " coins every day)"},
        {43, ""},
        {47, ""},
        {55, "Tip: There's another, better ending to this game if you haven't seen it. To start over for a chance "
             "to see the other ending, tap the trash can button that will now show on the main menu."},
        {67, "Unable to load form, please check your internet connection and try again."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Language::GetString(c.index), c.text) << "entry " << c.index;
    }
}

TEST(LanguageTest, TheCreditsAndPrivacyNoticeTellWhatThisGameIsMadeOfAndWhereItsAdsComeFrom) {
    const std::string credits = Language::GetString(19);
    EXPECT_TRUE(credits.starts_with("<b>Microwave</b>\r\n\r\n")) << "a bold title line, then an empty line";
    // Three line breaks in a row would show as two empty lines.
    EXPECT_EQ(credits.find("\r\n\r\n\r\n"), std::string::npos);
    // The one font it ships and every library the desktop links, each with its licence.
    for (const char* named : {"DejaVu Sans", "Bitstream Vera Fonts licence", "SDL2", "Bullet Physics", "zlib licence",
                              "CLI11", "BSD 3-clause", "JSON for Modern C++", "libepoxy", "MIT licence", "stb_image",
                              "ALSA", "own drawing and sound tools"}) {
        EXPECT_NE(credits.find(named), std::string::npos) << named;
    }
    // Text that must not appear is checked too, so credits for things the game does not contain
    // cannot slip in.
    EXPECT_EQ(credits.find("Open Font License"), std::string::npos) << "there are no other fonts";
    EXPECT_EQ(credits.find("music collection"), std::string::npos);

    for (int entry : {36, 37}) {
        const std::string text = Language::GetString(entry);
        EXPECT_NE(text.find("own offline ad network"), std::string::npos) << entry;
        EXPECT_EQ(text.find("AdMob"), std::string::npos) << entry;
        EXPECT_EQ(text.find("engine"), std::string::npos) << entry;
    }
}

// Merging equal texts would shrink the table and shift the numbers of later entries, so duplicates
// such as the three Cancel entries keep their own places.
TEST(LanguageTest, EqualTextsAreSeparateEntries) {
    const std::set<int> cancels = {17, 48, 54};
    for (int index : cancels) {
        EXPECT_EQ(Language::GetString(index), "Cancel");
    }
    EXPECT_EQ(Language::GetString(8), Language::GetString(57));
    EXPECT_EQ(Language::GetString(4), Language::GetString(61));
    EXPECT_EQ(Language::GetString(7), Language::GetString(14));
    EXPECT_EQ(Language::Strings()->size(), 68u);
}

TEST(LanguageTest, TheLanguageIsAlwaysUsEnglish) {
    EXPECT_EQ(Language::GetLanguage(), "en-us");
    const std::string before = Language::GetString(31);
    // The request is ignored without an error: neither the reported language nor the text of entry
    // 31 changes.
    Language::SetLanguage("de-de");
    EXPECT_EQ(Language::GetLanguage(), "en-us");
    EXPECT_EQ(Language::GetString(31), before);
}

TEST(LanguageTest, AnIndexOutsideTheTableReadsEmptyAndIsLogged) {
    // Created before the lookups so that their messages land in a log the test can read.
    testing_support::TestWorld test;
    // With 68 entries, 68 is the first index past the end and -1 the last one before the start.
    EXPECT_EQ(Language::GetString(68), "");
    EXPECT_EQ(Language::GetString(-1), "");
    EXPECT_TRUE(test.Log().Contains("Language: no text-table entry 68 (entries are 0 to 67)"));
    EXPECT_TRUE(test.Log().Contains("Language: no text-table entry -1"));
}

}  // namespace
