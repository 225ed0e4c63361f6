#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace prefs {

/// Looks up an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

/// Where the game keeps its preferences.
struct PreferencesLocation {
    std::filesystem::path file;
    /// Set when no data folder is known and the file lands in the working folder: a line for the
    /// log saying so, as the player would not look there.
    std::optional<std::string> note;
};

/// First match wins: the file named on the command line (if not empty), $MICROWAVE_PREFS_FILE,
/// $XDG_DATA_HOME/microwave/preferences.txt, $HOME/.local/share/microwave/preferences.txt, else
/// preferences.txt in the working folder.
PreferencesLocation LocatePreferences(std::string_view fromCommandLine, const EnvironmentLookup& environment);

/// The same, looking in the process's own environment.
PreferencesLocation LocatePreferences(std::string_view fromCommandLine);

}  // namespace prefs
