/*
 * Opens a session on a preferences path that cannot be used, makes saving fail three times and
 * checks how many notices come out. One case has its notice waiting right after construction, the
 * other only after the first failed save. TakeNotice hands a notice over once, so the order of
 * takes and saves matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/runtime/Session.h"
#include "platform/prefs/CurrentPreferences.h"
#include "tests/support/TempFolder.h"

namespace {

// However often the store fails, the player hears of it once a session.
TEST(SessionNotice, TheFirstProblemWithTheSaveIsGivenOnce) {
    testing_support::TempFolder folder;
    // A regular file stands where a folder would be needed, so no preferences file can be created
    // beneath it.
    testing_support::WriteFile(folder.Path() / "a file", "x");
    struct Case {
        const char* what;
        std::string prefsFile;
        bool atStart;
        const char* notice;
    };
    const Case cases[] = {
        {"a folder in the save's place", folder.Path().string(), true,
         "cannot be read, so this game will not be saved"},
        {"saves that fail", (folder.Path() / "a file" / "prefs.txt").string(), false, "could not be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::SessionSettings settings;
        settings.prefsFile = c.prefsFile;
        app::Session session(settings, nullptr);
        EXPECT_EQ(session.TakeNotice().has_value(), c.atStart);
        for (int save = 0; save < 3; ++save) {
            prefs::CurrentStore().SetInt("capa", save);
            EXPECT_FALSE(prefs::CurrentStore().Save());
            if (!c.atStart && save == 0) {
                const std::optional<std::string> notice = session.TakeNotice();
                ASSERT_TRUE(notice.has_value());
                EXPECT_NE(notice->find(c.notice), std::string::npos) << *notice;
            }
        }
        // Two more saves have failed since the last take, and neither may leave a second notice.
        EXPECT_EQ(session.TakeNotice(), std::nullopt);
    }
}

}  // namespace
