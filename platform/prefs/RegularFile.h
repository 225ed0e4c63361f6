#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Problem.h"

namespace prefs {

/// What reading a file found. Only a regular file is ever opened: a folder, a device or a pipe in
/// its place could not be read to an end, or is not ours to replace.
struct FileRead {
    enum class State { Missing, NotRegular, Unreadable, TooLarge, Read };
    State state = State::Missing;
    std::string bytes;   ///< when Read
    std::string reason;  ///< for NotRegular, Unreadable and TooLarge, e.g. "it is a folder"
};

/// Reads a whole regular file of at most maxBytes. followLinks false treats a symbolic link as not
/// regular.
FileRead ReadRegularFile(const std::filesystem::path& file, bool followLinks, std::size_t maxBytes);

/// Replaces file whole with bytes: written to "<name>.tmp" beside it (its folder made if need be),
/// a temporary made exclusively and never through a link, flushed and renamed over file, so a crash
/// leaves the old file or the new one, and removed on any failure, so a full disk leaves nothing
/// behind. Anything but a regular file in file's place is not ours and is left alone; no link is
/// followed. The new file has permissions less the umask: by default only its owner may read it.
/// No problem once written, else one line naming the file and what went wrong.
engine::Problem ReplaceRegularFile(const std::filesystem::path& file, std::string_view bytes,
                                   unsigned permissions = 0600);

/// Whether ReplaceRegularFile could replace file now, in a folder that is already there; nothing
/// at file is changed. No problem if it could, else the same line ReplaceRegularFile would give.
engine::Problem CheckReplaceable(const std::filesystem::path& file);

/// Writes a copy of bytes beside file as a free "<name>.damaged-<time>[-n]", flushed; nullopt, with
/// a log line, on failure.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& file, std::string_view bytes);

/// Renames file (of any kind) to a free "<name>.damaged-<time>[-n]" beside it; nullopt, with a log
/// line, on failure.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);

/// A line in the debug log, marked as the preference store's.
void LogPreferences(const std::string& line);

}  // namespace prefs
