/*
 * Picks the path of the preferences file by trying sources in order of precedence and returning at
 * the first that gives one. The environment comes in as a function, so the choice can be run
 * against made-up variables; the shorter overload passes the process's own.
 */
#include "platform/prefs/PreferencesLocation.h"

#include <cstdlib>

namespace prefs {

namespace {

constexpr const char* kFileName = "preferences.txt";

/// Non-empty value of a variable, else nullptr.
const char* Variable(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    // A variable set to nothing counts as unset, so the search goes on to the next source.
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

PreferencesLocation LocatePreferences(std::string_view fromCommandLine, const EnvironmentLookup& environment) {
    if (!fromCommandLine.empty()) {
        return {std::filesystem::path(fromCommandLine), std::nullopt};
    }
    if (const char* file = Variable(environment, "MICROWAVE_PREFS_FILE")) {
        return {file, std::nullopt};
    }
    // The XDG rules ignore a relative data folder.
    if (const char* data = Variable(environment, "XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return {std::filesystem::path(data) / "microwave" / kFileName, std::nullopt};
    }
    if (const char* home = Variable(environment, "HOME")) {
        return {std::filesystem::path(home) / ".local" / "share" / "microwave" / kFileName, std::nullopt};
    }
    // With an error code, a working folder that cannot be determined does not throw; the bare file
    // name is used instead.
    std::error_code error;
    std::filesystem::path file = std::filesystem::absolute(kFileName, error);
    if (error) file = kFileName;
    return {file,
            "neither XDG_DATA_HOME nor HOME is set, so the game is saved in the working folder, as " + file.string()};
}

PreferencesLocation LocatePreferences(std::string_view fromCommandLine) {
    return LocatePreferences(fromCommandLine, [](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace prefs
