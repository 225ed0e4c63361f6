#pragma once

#include <filesystem>
#include <ostream>

#include "platform/content/ContentLibrary.h"

namespace app {

/// Loads every scene and template of the folder and its house ads, holding every scene name they
/// give, and every one the code loads, to the folder's scenes. Writes a line for each file and each
/// problem to out; returns how many failed.
int CheckContent(const std::filesystem::path& folder, content::ContentLibrary& library, std::ostream& out);

}  // namespace app
