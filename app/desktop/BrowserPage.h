#pragma once

#include <utility>

#include "app/runtime/Session.h"

namespace desktop {

/// The folders of the browser build, as the page's loader (app/web) sets them up: the content package
/// at /content, and the saves under /saves, which the page keeps in the browser's own storage.
/// A folder given on the page's command line still wins.
void UseBrowserFolders(app::SessionSettings& settings);

/// The page's size in CSS pixels, which the game's canvas fills.
std::pair<int, int> PageSize();

}  // namespace desktop
