#pragma once

#include <filesystem>

#include "platform/prefs/MapPreferenceStore.h"

namespace prefs {

/// A store kept in one file, read once when the store is made. Every save writes the complete
/// contents to a file beside it, flushes it to disk, renames it over the old one (swapping the two,
/// so the old one is reused by the next save) and flushes the folder, so a crash at any moment
/// leaves the old or the new contents, never a mix.
class FilePreferenceStore final : public MapPreferenceStore {
public:
    /// Loads the file. A missing file gives an empty store. A file that cannot be read or parsed is
    /// moved aside under a timestamped name, with a log line, and the store starts empty; if it
    /// cannot be moved, saves are refused so the damaged file is never overwritten.
    explicit FilePreferenceStore(std::filesystem::path file);

    /// Writes every value to the file as described above; false, with a log line, on failure.
    bool Save() override;

    const std::filesystem::path& File() const { return file_; }

private:
    struct Loaded {
        PreferenceMap values;
        bool mayReplaceFile = true;
    };
    static Loaded Load(const std::filesystem::path& file);

    FilePreferenceStore(std::filesystem::path file, Loaded loaded);

    std::filesystem::path file_;
    bool mayReplaceFile_;
    bool refusalLogged_ = false;  // every write saves; one line about the refusal is enough
};

}  // namespace prefs
