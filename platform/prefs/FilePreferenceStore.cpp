#include "platform/prefs/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/prefs/PreferenceFile.h"
#include "platform/prefs/RegularFile.h"
#include "platform/prefs/SaveSlot.h"

namespace prefs {

namespace {

// Padded to whole blocks, a slot keeps its size from save to save, so flushing it writes only
// data, without a journal commit for a changed size.
constexpr std::size_t kBlock = 4096;

std::string ErrnoText() { return std::strerror(errno); }

/// The spare file of the older single-file format, which saved through a rename.
std::filesystem::path OldSpareFile(const std::filesystem::path& file) { return file.string() + ".tmp"; }

/// An open file's bytes, at most one more than a store may hold; nullopt with errno on failure.
std::optional<std::string> ReadOpen(int fd) {
    std::string bytes(kBlock * 2, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) bytes.resize(std::min(bytes.size() * 2, FilePreferenceStore::kMaxFileBytes + 1));
        if (have == bytes.size()) break;
        const ssize_t got = ::pread(fd, bytes.data() + have, bytes.size() - have, static_cast<off_t>(have));
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    bytes.resize(have);
    return bytes;
}

/// Writes bytes from the start of the file, over whatever it held.
bool WriteFromStart(int fd, std::string_view bytes) {
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

// Another copy of the game on the same file waits while one writes (exclusive) and a starting one
// reads (shared), so a save half written is never read as a damaged one. Held until it goes out
// of scope; where locks are unsupported, the work goes on unlocked, as with one copy.
class FileLock {
public:
    FileLock(int fd, int operation) : fd_(fd) {
        while (fd_ >= 0 && ::flock(fd_, operation) != 0 && errno == EINTR) {
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::flock(fd_, LOCK_UN);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

// A descriptor to lock the named file by, or -1: only a regular file is opened (opening a pipe
// could block).
int OpenToLock(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

std::filesystem::path FilePreferenceStore::SpareFile(const std::filesystem::path& file) {
    return file.string() + ".spare";
}

void FilePreferenceStore::RemoveFiles(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(SpareFile(file), ignored);
}

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, ProblemListener onProblem)
    : FilePreferenceStore(file, Load(file), std::move(onProblem)) {}

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, Loaded loaded, ProblemListener onProblem)
    : MapPreferenceStore(std::move(loaded.values)),
      slots_{{file, -1}, {SpareFile(file), -1}},
      onProblem_(std::move(onProblem)),
      noSaving_(std::move(loaded.noSaving)),
      removeOldSpare_(loaded.removeOldSpare) {
    if (!noSaving_) return;
    if (onProblem_) onProblem_("Your saved game cannot be read, so this game will not be saved.");
    MarkChanged();  // every save is refused, changed or not
}

FilePreferenceStore::~FilePreferenceStore() {
    for (const Slot& slot : slots_) {
        if (slot.fd >= 0) ::close(slot.fd);
    }
}

FilePreferenceStore::Loaded FilePreferenceStore::Load(const std::filesystem::path& file) {
    using State = FileRead::State;
    Loaded loaded;
    const std::filesystem::path paths[2] = {file, SpareFile(file)};
    FileRead reads[2];
    const int lockFd = OpenToLock(file);
    {
        const FileLock whileReading(lockFd, LOCK_SH);
        // The named file may be a link the player made; the spare is only ever a file of ours.
        reads[0] = ReadRegularFile(paths[0], true, kMaxFileBytes);
        reads[1] = ReadRegularFile(paths[1], false, kMaxFileBytes);
    }
    if (lockFd >= 0) ::close(lockFd);
    for (int i = 0; i < 2; ++i) {
        FileRead& read = reads[i];
        if (read.state == State::TooLarge) {
            if (const auto aside = MoveAside(paths[i])) {
                LogPreferences(paths[i].string() + " is no saved game (" + read.reason + "); moved it aside as " +
                               aside->string());
                read.state = State::Missing;
            } else {
                loaded.noSaving =
                    paths[i].string() + " is no saved game (" + read.reason + ") and could not be moved aside";
            }
        } else if (read.state == State::Unreadable || (i == 0 && read.state == State::NotRegular)) {
            // A spare that is no regular file never held a save; the next save replaces it.
            loaded.noSaving = paths[i].string() + " cannot be read (" + read.reason + ")";
        }
    }

    SlotContents contents[2];
    for (int i = 0; i < 2; ++i) {
        if (reads[i].state == State::Read) contents[i] = ReadSlot(reads[i].bytes);
    }
    const int newest = NewestSlot(contents);
    const auto holdsSomething = [&](int i) { return reads[i].state == State::Read && !reads[i].bytes.empty(); };
    // Without a whole save, what is left: the older format's file, or a damaged or edited one.
    const int from = newest >= 0 ? newest : holdsSomething(0) ? 0 : holdsSomething(1) ? 1 : -1;
    if (from >= 0) {
        const SlotContents& chosen = contents[from];
        ParsedPreferences parsed = ParsePreferences(chosen.text, chosen.firstLine);
        if (!chosen.problem.empty()) parsed.problems.insert(parsed.problems.begin(), chosen.problem);
        loaded.values = std::move(parsed.values);
        const std::string name = paths[from].string();
        if (!parsed.problems.empty()) {
            for (const std::string& problem : parsed.problems) LogPreferences(name + ": " + problem);
            const std::string summary =
                name + " is damaged: loaded the " + std::to_string(loaded.values.size()) + " values that could be read";
            if (const auto copy = KeepCopyAside(paths[from], reads[from].bytes)) {
                LogPreferences(summary + "; kept the file as it was in " + copy->string());
            } else {
                LogPreferences(summary + "; no copy of it could be kept");
                if (!loaded.noSaving) loaded.noSaving = name + " is damaged and no copy of it could be kept";
            }
        }
        const int other = 1 - from;
        if (newest == from && holdsSomething(other) && !contents[other].whole) {
            const std::string& problem = contents[other].problem;
            const std::string why = problem.empty() ? "no save of this format" : problem;
            LogPreferences(paths[other].string() + " holds no whole save (" + why + "); loaded the save in " + name);
        }
    }
    if (loaded.noSaving) {
        LogPreferences(*loaded.noSaving + "; the game plays without saving and leaves it as it is");
    }
    std::error_code ignored;
    loaded.removeOldSpare =
        std::filesystem::symlink_status(OldSpareFile(file), ignored).type() == std::filesystem::file_type::regular;
    return loaded;
}

bool FilePreferenceStore::Write() {
    if (noSaving_) {
        LogPreferences("not saving: " + *noSaving_);
        return false;
    }
    if (auto error = OpenSlots()) return Fail(*error);
    if (auto error = WriteOlderSlot(FormatPreferences(Values()))) return Fail(*error);
    if (failing_) {
        LogPreferences("saved " + File().string() + " again");
        failing_ = false;
    }
    if (removeOldSpare_) {
        // The older format's spare held the save before last; the new slots hold the last two.
        ::unlink(OldSpareFile(File()).c_str());
        removeOldSpare_ = false;
    }
    return true;
}

bool FilePreferenceStore::Fail(const SaveError& error) {
    failing_ = true;
    LogPreferences("could not save " + File().string() + ": " + error.step + ": " + error.reason);
    if (onProblem_) onProblem_("Your progress could not be saved (" + error.reason + ").");
    return false;
}

std::optional<FilePreferenceStore::SaveError> FilePreferenceStore::OpenSlots() {
    for (int i = 0; i < 2; ++i) {
        Slot& slot = slots_[i];
        if (slot.fd >= 0) {
            struct stat info {};
            if (::fstat(slot.fd, &info) == 0 && info.st_nlink > 0) continue;
            // Deleted or replaced while the game ran: saving into it would save nowhere.
            ::close(slot.fd);
            slot.fd = -1;
        }
        if (auto error = OpenSlot(slot, i == 1)) return error;
    }
    return std::nullopt;
}

std::optional<FilePreferenceStore::SaveError> FilePreferenceStore::OpenSlot(Slot& slot, bool isSpare) {
    const std::string name = slot.path.string();
    if (struct stat info{}; isSpare && ::lstat(slot.path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // Never a save of ours, and not to be written through: make room for a regular file.
        const auto aside = MoveAside(slot.path);
        if (!aside) return SaveError{"cannot replace " + name, "it is not a regular file"};
        LogPreferences("replaced " + name + ", which was not a regular file; kept it as " + aside->string());
    }
    const int noFollow = isSpare ? O_NOFOLLOW : 0;
    int fd = ::open(slot.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | noFollow);
    if (fd < 0 && errno == ENOENT) {
        const std::filesystem::path folder = slot.path.has_parent_path() ? slot.path.parent_path() : ".";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return SaveError{"cannot create " + folder.string(), error.message()};
        fd = ::open(slot.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | noFollow, 0600);
        if (fd >= 0) {
            folderNeedsFlush_ = true;
        } else if (errno == EEXIST) {  // another copy of the game made it just now
            fd = ::open(slot.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | noFollow);
        }
    }
    if (fd < 0) return SaveError{"cannot open " + name, ErrnoText()};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return SaveError{"cannot write " + name, "it is not a regular file"};
    }
    slot.fd = fd;
    return std::nullopt;
}

std::optional<FilePreferenceStore::SaveError> FilePreferenceStore::WriteOlderSlot(const std::string& payload) {
    // Held until the end of this call.
    const FileLock whileWriting(slots_[0].fd, LOCK_EX);

    // Read again, not remembered: the other copy may have saved since.
    std::string bytes[2];
    SlotContents now[2];
    for (int i = 0; i < 2; ++i) {
        auto read = ReadOpen(slots_[i].fd);
        if (!read) return SaveError{"cannot read " + slots_[i].path.string(), ErrnoText()};
        bytes[i] = std::move(*read);
        now[i] = ReadSlot(bytes[i]);
    }
    const int newest = NewestSlot(now);
    // Without a whole save the named file may hold the older format's save or a damaged one: it
    // stays until this save is durable.
    const int target = newest >= 0 ? 1 - newest : bytes[0].empty() ? 0 : 1;
    // Wraps to 0 after the largest sequence, which still counts as the newer.
    const std::uint64_t sequence = newest >= 0 ? now[newest].sequence + 1 : 1;

    std::string out = FormatSlot(sequence, payload);
    out.resize((out.size() + kBlock - 1) / kBlock * kBlock, '\n');
    if (out.size() > kMaxFileBytes) {
        return SaveError{"too many values",
                         "the save would be larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB"};
    }
    const Slot& slot = slots_[target];
    const std::string name = slot.path.string();
    if (!WriteFromStart(slot.fd, out)) return SaveError{"cannot write " + name, ErrnoText()};
    // A longer save before leaves bytes behind; they would only be padding, but a smaller file is tidier.
    if (bytes[target].size() > out.size() && ::ftruncate(slot.fd, static_cast<off_t>(out.size())) != 0) {
        return SaveError{"cannot shorten " + name, ErrnoText()};
    }
    if (::fdatasync(slot.fd) != 0) return SaveError{"cannot flush " + name, ErrnoText()};
    if (folderNeedsFlush_) {
        // A new file's name is durable only once its folder is flushed; once for each new file.
        const std::filesystem::path folder = slot.path.has_parent_path() ? slot.path.parent_path() : ".";
        const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool flushed = folderFd >= 0 && ::fsync(folderFd) == 0;
        const std::string reason = flushed ? std::string() : ErrnoText();
        if (folderFd >= 0) ::close(folderFd);
        if (!flushed) return SaveError{"cannot flush the folder " + folder.string(), reason};
        folderNeedsFlush_ = false;
    }
    return std::nullopt;
}

}  // namespace prefs
