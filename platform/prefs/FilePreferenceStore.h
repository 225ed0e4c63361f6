#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/prefs/MapPreferenceStore.h"

namespace prefs {

/// A store kept in two slot files: the named one and "<name>.spare" beside it. Every save is
/// written whole, in place, into the slot that does not hold the newest save, with a sequence
/// number and a checksum, and flushed once. A crash can tear only the slot being written; loading
/// takes the newest whole slot (its checksum holds and its text reads), so the previous save is
/// always there. Creating a slot file costs one more flush, of its folder, on its first save.
/// A save that changes nothing writes nothing (see MapPreferenceStore).
class FilePreferenceStore final : public MapPreferenceStore {
public:
    /// Told a short sentence for the player whenever the saved game cannot be kept: once when the
    /// file cannot be read (the store then never saves), and at every failed save.
    using ProblemListener = std::function<void(const std::string&)>;

    /// A file is at most this large; a larger one is no save of ours and is moved aside unread.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    /// Loads the newest whole save. A file without one (the older single-file format, or one
    /// damaged or edited) gives every line that parses; if any is dropped, a copy of the file is
    /// kept as "<name>.damaged-<time>" and the log names each dropped line. A file that exists but
    /// cannot be read (no permission, a folder or a device in its place) is left alone and the
    /// store never saves; the log and the listener say so.
    explicit FilePreferenceStore(std::filesystem::path file, ProblemListener onProblem = {});
    ~FilePreferenceStore() override;
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    const std::filesystem::path& File() const { return slots_[0].path; }
    /// The second slot of the store kept in file.
    static std::filesystem::path SpareFile(const std::filesystem::path& file);
    /// Removes both slot files of the store kept in file (a throw-away game's).
    static void RemoveFiles(const std::filesystem::path& file);

private:
    struct Loaded {
        PreferenceMap values;
        std::optional<std::string> noSaving;  ///< why saves are refused: the file cannot be read
        bool removeOldSpare = false;          ///< the older format's spare file is to go
    };
    static Loaded Load(const std::filesystem::path& file);

    struct Slot {
        std::filesystem::path path;
        int fd = -1;  ///< open from the first save on
    };
    /// What went wrong in a save: the step, and the system's reason.
    struct SaveError {
        std::string step;
        std::string reason;
    };

    FilePreferenceStore(std::filesystem::path file, Loaded loaded, ProblemListener onProblem);
    /// Writes every value as described above; false, with a log line, on failure or refusal,
    /// leaving the last save intact. A failure is also told to the listener.
    bool Write() override;
    std::optional<SaveError> OpenSlots();
    std::optional<SaveError> OpenSlot(Slot& slot, bool isSpare);
    std::optional<SaveError> WriteOlderSlot(const std::string& payload);
    bool Fail(const SaveError& error);

    Slot slots_[2];                  // the named file, then the spare
    bool folderNeedsFlush_ = false;  // a slot file was created since the folder was last flushed
    ProblemListener onProblem_;
    std::optional<std::string> noSaving_;
    bool removeOldSpare_;
    bool failing_ = false;  // the last save failed
};

}  // namespace prefs
