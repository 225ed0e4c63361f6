/*
 * Serves the game's texts by number from one English table. GetString builds the table through
 * LoadLanguage when there is none yet, checks the number and hands back a copy of the entry. The
 * table hangs on the static strings pointer and serves later calls until LoadLanguage replaces it.
 * The language calls at the end do not touch it: the name is fixed and a requested language is
 * ignored.
 */
#include "game/text/Language.h"

#include "platform/engine/Services.h"

namespace game {

// Null until the first load, which GetString takes as the sign to build the table. The entries are
// const once loaded, so changing a text means building a whole new table.
std::unique_ptr<const Language::Table> Language::strings;

namespace {

// Equal texts are separate entries on purpose: each screen reads its own.
Language::Table BuildEnglish() {
    // An entry's number is its place in this list; the numbers in the comments only repeat it.
    // Inserting or removing an entry shifts the later ones, so callers would get the wrong text.
    // Long texts such as 19 and 36 are single entries made of adjacent literals that the compiler
    // joins, and a comma between the pieces would split them. Spaces at the ends of fragments such
    // as 6, "Unlock for ", are part of the text.
    return {
        /* 0 */ "Capacity: ",
        /* 1 */ "Free: ",
        /* 2 */ "$",
        /* 3 */ "Unlock",
        /* 4 */ "Yes",
        /* 5 */ "No",
        /* 6 */ "Unlock for ",
        /* 7 */ "?",
        /* 8 */ "OK",
        /* 9 */ "It costs ",
        /* 10 */ " to unlock this.",
        /* 11 */ "Increase capacity to ",
        /* 12 */ " for ",
        /* 13 */ "$",
        /* 14 */ "?",
        /* 15 */ "Upgrade",
        /* 16 */ "Get Discount (See Ad)",
        /* 17 */ "Cancel",
        /* 18 */ "Quit the game without microwaving? The money you have spent on items will not be refunded.",
        // 19: credits: title, then one paragraph per asset with its licence.
        "<b>Microwave</b>\r\n\r\n"
        "3D models: made for this game, released under the Creative Commons Attribution 4.0 licence.\r\n\r\n"
        "Music and sound effects: made for this game, released under the Creative Commons Attribution 4.0 "
        "licence.\r\n\r\n"
        "Further music tracks: from a free music collection, released under the Creative Commons Zero 1.0 "
        "licence.\r\n\r\n"
        "Title font: released under the Open Font License 1.1.\r\n\r\n"
        "Text font: released under the Open Font License 1.1.\r\n\r\n"
        "Number font: released under the Open Font License 1.1.\r\n\r\n"
        "Dialog font: released under the Open Font License 1.1.\r\n\r\n"
        "Narrative flowchart: the game's own flowchart package, released under the zlib licence.",
        /* 20 */ "<b>Disclaimer</b>\r\n\r\nDo <b>not</b> try what you do in this game on real microwaves. "
                 "Ever.\r\n(Whatever you do will be your sole responsibility.)",
        /* 21 */ "Agree",
        /* 22 */ "New item!",
        /* 23 */ "Not enough money.",
        /* 24 */ "Play with sound for better experience\r\n(especially in the latter stages of the game)",
        /* 25 */ ":",
        /* 26 */ "Out of power",
        /* 27 */ "(",
        /* 28 */ ")",
        /* 29 */ "Next recharge in: ",
        /* 30 */ "Get Free Bonus Power (View Short Ad)",
        /* 31 */ "Play",
        /* 32 */ "Bonus power currently unavailable.\r\nWait & try again in a moment (and make sure you are "
                 "connected to the internet).",
        /* 33 */ "Sorry, the ad needs to be completed to claim the free bonus power.",
        /* 34 */ "Discount currently unavailable.\r\nWait & try again in a moment (and make sure you are connected "
                 "to the internet).",
        /* 35 */ "Sorry, the ad needs to be completed to claim the discount.",
        // 36: privacy notice.
        "This game uses a mobile advertising service that may collect and use cookies and/or similar "
        "technologies to show ads. The privacy policy of the maker of the game engine applies as well.",
        /* 37 */ "I agree that AdMob may use cookies and/or similar technologies to tailor ads",
        /* 38 */ "Agree & Continue",
        /* 39 */ "Daily Rewards",
        /* 40 */ "(increases by ",
        /* 41 */ " coins every day)",
        /* 42 */ "Day ",
        /* 43 */ "",
        /* 44 */ "Get Reward (View Short Ad)",
        /* 45 */ "Skip",
        /* 46 */ "Next day rewards in: ",
        /* 47 */ "",
        /* 48 */ "Cancel",
        /* 49 */ "Unable to claim the rewards at the moment. You can try again now or later (make sure you have "
                 "good internet connection when claiming rewards).",
        /* 50 */ "Retry Now",
        /* 51 */ "Later",
        /* 52 */ "Delete current save file? You will lose your coins and unlocks, but you may be able to unlock the "
                 "other ending as a result.",
        /* 53 */ "Delete",
        /* 54 */ "Cancel",
        /* 55 */ "Tip: There's another, better ending to this game if you haven't seen it. To start over for a "
                 "chance to see the other ending, tap the trash can button that will now show on the main menu.",
        /* 56 */ "Tip: There's another, bad ending to this game if you haven't seen it. To start over for a chance "
                 "to see the other ending, tap the trash can button that will now show on the main menu.",
        /* 57 */ "OK",
        /* 58 */ "Close",
        /* 59 */ "Privacy Policy",
        /* 60 */ "Enjoying the game?",
        /* 61 */ "Yes",
        /* 62 */ "Not really",
        /* 63 */ "Glad to hear! Mind spending a moment to rate it?",
        /* 64 */ "Rate",
        /* 65 */ "No, thanks",
        /* 66 */ "Manage Consent",
        /* 67 */ "Unable to load form, please check your internet connection and try again.",
    };
}

}  // namespace

std::string Language::GetString(int index) {
    // Tested on each call, so callers need not load anything first.
    if (strings == nullptr) {
        LoadLanguage();
    }
    // The range is tested before the cast below, where -1 would turn into a huge unsigned index.
    if (index < 0 || index >= kEntryCount) {
        engine::Services::DebugLog().Write("Language: no text-table entry " + std::to_string(index) +
                                           " (entries are 0 to " + std::to_string(kEntryCount - 1) + ")");
        // A bad number is logged and yields an empty string, so the caller carries on without a
        // text.
        return {};
    }
    // Returned by value, so the caller's text stays valid when LoadLanguage replaces the table.
    return (*strings)[static_cast<std::size_t>(index)];
}

// The new table is built in full before the old one is released; calling this again gives the same
// English texts.
void Language::LoadLanguage() { strings = std::make_unique<const Table>(BuildEnglish()); }

// The name stays the same whatever SetLanguage was given.
std::string Language::GetLanguage() { return "en-us"; }

void Language::SetLanguage(std::string_view) {}

}  // namespace game
