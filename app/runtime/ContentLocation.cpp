/*
 * Works out which folder the game's content is read from. FindContentFolder searches using only
 * its arguments and the file system, and notes the places it tried; ContentFolder supplies the
 * environment variable and the executable's path, and throws with that list when nothing was
 * found. A named folder comes first, then the installed one, then that of a build tree.
 */
#include "app/runtime/ContentLocation.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace app {

namespace {

// The error_code overload does not throw: a path that cannot be examined counts as no folder.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

ContentSearch FindContentFolder(std::string_view fromCommandLine, std::string_view fromEnvironment,
                                const std::filesystem::path& executable) {
    ContentSearch search;
    // A folder the player named is used as given: when it is wrong, loading says which file is missing.
    for (std::string_view named : {fromCommandLine, fromEnvironment}) {
        // Empty text counts as not named, so an empty environment variable does not stop the
        // search.
        if (!named.empty()) {
            search.found = std::filesystem::path(named);
            search.tried.push_back(search.found->string());
            return search;
        }
    }
    if (executable.empty()) {
        return search;
    }
    const std::filesystem::path folder = executable.parent_path();
    // Relative to the executable: /usr/bin/game gives /usr/share/microwave/content.
    const std::filesystem::path installed =
        (folder.parent_path() / "share" / "microwave" / "content").lexically_normal();
    search.tried.push_back(installed.string());
    if (IsFolder(installed)) {
        search.found = installed;
        return search;
    }
    for (std::filesystem::path up = folder; !up.empty(); up = up.parent_path()) {
        // The nearest CMakeCache.txt going up decides. The search ends there even when no content
        // folder lies beside it, and found then stays empty.
        if (IsFile(up / "CMakeCache.txt")) {
            search.tried.push_back((up / "content").string());
            if (IsFolder(up / "content")) search.found = up / "content";
            return search;
        }
        // The root is its own parent, so without this an absolute path would loop forever.
        if (up == up.parent_path()) break;
    }
    search.tried.push_back("a build folder's content (no CMakeCache.txt in " + folder.string() + " or above)");
    return search;
}

std::filesystem::path ContentFolder(std::string_view fromCommandLine) {
    const char* fromEnvironment = std::getenv("MICROWAVE_CONTENT_DIR");
#ifdef __EMSCRIPTEN__
    // Under node the running program is node itself: the test builds keep the source tree's folder.
    const std::filesystem::path executable;
#else
    std::error_code unknown;
    // On failure the path comes back empty, which limits the search to the named folders and adds
    // a note to the message below.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", unknown);
#endif
    ContentSearch search =
        FindContentFolder(fromCommandLine, fromEnvironment != nullptr ? fromEnvironment : "", executable);
#ifdef __EMSCRIPTEN__
    if (!search.found) return MICROWAVE_CONTENT_DIR;
#endif
    if (search.found) return *search.found;
    std::string message = "no content folder found; tried:";
    if (executable.empty()) message += " (the running executable's path is unknown)";
    for (const std::string& place : search.tried) message += " " + place + ";";
    message += " name one with --content DIR or $MICROWAVE_CONTENT_DIR";
    throw std::runtime_error(message);
}

}  // namespace app
