#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The places looked at for the content folder, in order, and the first that is one.
struct ContentSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::string> tried;  ///< each place, as the error names it
};

/// Finds the content folder: fromCommandLine, else fromEnvironment (taken as given when not empty),
/// else share/microwave/content beside the executable's bin folder (installed), else the `content`
/// link of the build folder (the first folder holding CMakeCache.txt) the executable lies in.
ContentSearch FindContentFolder(std::string_view fromCommandLine, std::string_view fromEnvironment,
                                const std::filesystem::path& executable);

/// The content folder for this process (--content, $MICROWAVE_CONTENT_DIR, then beside the running
/// executable); throws std::runtime_error naming every place tried when none is found.
std::filesystem::path ContentFolder(std::string_view fromCommandLine);

}  // namespace app
