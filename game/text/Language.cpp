/*
 * Holds the game's one text table and hands out copies of its entries by index. GetString builds
 * the table through LoadLanguage when none exists yet, and a direct call to LoadLanguage replaces
 * it with a fresh one. The null check and the replacement take no lock, which is why lookups and
 * loads have to stay on one thread.
 */
#include "game/text/Language.h"

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace game {

// Owns the current table. Replacing it destroys the old one, so a pointer taken from Strings()
// must not be kept across a LoadLanguage call.
std::unique_ptr<const Language::Table> Language::strings;

namespace {

// Equal texts are separate entries on purpose: each screen reads its own.
Language::Table BuildEnglish() {
    // Position alone decides an entry's index; the numbers in the comments are not checked.
    // Inserting or removing an entry shifts all later ones, so stored indices, such as the clock
    // separator's 25, would show the wrong text. Neighbouring literals without a comma join into
    // one entry, as in the credits; a comma forgotten between two entries would merge them, move
    // the rest down by one and leave the last entry empty, which the language accepts. Fragments
    // such as "It costs " carry their own spaces, because an amount is put next to them.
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
        // 19: credits: title, then one paragraph each for what the game makes itself, its font and
        // the libraries it links, each with its licence.
        "<b>Microwave</b>\r\n\r\n"
        "Every sprite, sound and tune: made by the game's own drawing and sound tools. The 3D models and the "
        "story's flowchart: the game's own code.\r\n\r\n"
        "Font: DejaVu Sans, read from your system (in the browser, a copy cut down to the game's characters), "
        "under the Bitstream Vera Fonts licence, a free licence "
        "(DejaVu's changes are in the public domain).\r\n\r\n"
        "Libraries: SDL2 and Bullet Physics (zlib licence), CLI11 (BSD 3-clause licence), JSON for Modern C++ "
        "and libepoxy (MIT licence), stb_image, stb_image_write, stb_truetype and stb_rect_pack (public domain "
        "or MIT licence), TinyGLTF (MIT licence), the ALSA library (LGPL 2.1 licence); in the browser, "
        "Emscripten's runtime (MIT licence).",
        /* 20 */
        "<b>Disclaimer</b>\r\n\r\nDo <b>not</b> try what you do in this game on real microwaves. "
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
        /* 32 */
        "Bonus power currently unavailable.\r\nWait & try again in a moment (and make sure you are "
        "connected to the internet).",
        /* 33 */ "Sorry, the ad needs to be completed to claim the free bonus power.",
        /* 34 */
        "Discount currently unavailable.\r\nWait & try again in a moment (and make sure you are connected "
        "to the internet).",
        /* 35 */ "Sorry, the ad needs to be completed to claim the discount.",
        // 36: privacy notice.
        "Ads in this game come from its own offline ad network: house ads kept on your device, with no "
        "cookies, no tracking and nothing sent over the internet. You choose below whether they may be "
        "tailored to you.",
        /* 37 */ "I agree that the game's own offline ad network may tailor its house ads to me",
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
        /* 49 */
        "Unable to claim the rewards at the moment. You can try again now or later (make sure you have "
        "good internet connection when claiming rewards).",
        /* 50 */ "Retry Now",
        /* 51 */ "Later",
        /* 52 */
        "Delete current save file? You will lose your coins and unlocks, but you may be able to unlock the "
        "other ending as a result.",
        /* 53 */ "Delete",
        /* 54 */ "Cancel",
        /* 55 */
        "Tip: There's another, better ending to this game if you haven't seen it. To start over for a "
        "chance to see the other ending, tap the trash can button that will now show on the main menu.",
        /* 56 */
        "Tip: There's another, bad ending to this game if you haven't seen it. To start over for a chance "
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
    // Runs before the range check, so even a lookup with a bad index builds the table.
    if (strings == nullptr) {
        LoadLanguage();
    }
    // Has to come before the cast below: -1 as std::size_t would be a huge index, and the array's
    // operator[] does no checking of its own. Where a negative index means "no entry",
    // EntryOrNothing answers it without coming here, so nothing is logged.
    if (index < 0 || index >= kEntryCount) {
        engine::Service<engine::Log>::Get().Write("Language: no text-table entry " + std::to_string(index) +
                                                  " (entries are 0 to " + std::to_string(kEntryCount - 1) + ")");
        return {};
    }
    // The caller gets its own copy, which stays valid when LoadLanguage later replaces the table.
    return (*strings)[static_cast<std::size_t>(index)];
}

// The new table is complete before the assignment frees the earlier one, so if building it throws,
// the earlier table stays current.
void Language::LoadLanguage() { strings = std::make_unique<const Table>(BuildEnglish()); }

// A fixed code that depends neither on SetLanguage nor on whether the table has been built.
std::string Language::GetLanguage() { return "en-us"; }

// The parameter is unnamed because the code is dropped: GetLanguage keeps its answer and a table
// already built is not rebuilt.
void Language::SetLanguage(std::string_view) {}

}  // namespace game
