/*
 * Fills in the session's content and preferences paths for the browser, and measures the page
 * through small JavaScript functions.
 */
#include "app/desktop/BrowserPage.h"

#include <emscripten.h>

#include <cstring>

#include "platform/prefs/PreferencesLocation.h"

namespace desktop {

namespace {

constexpr const char* kContentFolder = "/content";
constexpr const char* kSavesFolder = "/saves";

// The "| 0" makes the value a 32-bit integer, to match the declared return type.
EM_JS(int, PageWidth, (), { return window.innerWidth | 0; });
EM_JS(int, PageHeight, (), { return window.innerHeight | 0; });

}  // namespace

void UseBrowserFolders(app::SessionSettings& settings) {
    if (settings.contentDir.empty()) settings.contentDir = kContentFolder;
    // The desktop's rules, with the saves folder as the data folder.
    settings.prefsFile = prefs::LocatePreferences(settings.prefsFile, [](const char* name) -> const char* {
                             // Other variables read as unset, so this lookup offers the saves
                             // folder as the only base.
                             return std::strcmp(name, "XDG_DATA_HOME") == 0 ? kSavesFolder : nullptr;
                         }).file.string();
}

std::pair<int, int> PageSize() { return {PageWidth(), PageHeight()}; }

}  // namespace desktop
