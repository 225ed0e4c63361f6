#include "platform/prefs/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "platform/engine/Services.h"
#include "platform/prefs/PreferenceFile.h"

namespace prefs {

namespace {

void LogLine(const std::string& line) { engine::Services::DebugLog().Write("Preferences: " + line); }

std::string ErrnoText() { return std::strerror(errno); }

/// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    /// Closes now, so a failing close is seen; true on success.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

/// The whole file, nullopt with errno set when it cannot be read.
std::optional<std::string> ReadWhole(int fd) {
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return text;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

/// Writes text from the start of the file, over whatever it held.
bool WriteWhole(int fd, std::string_view text) {
    off_t offset = 0;
    while (!text.empty()) {
        const ssize_t written = ::pwrite(fd, text.data(), text.size(), offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

/// "20260101T120000Z" for the engine clock's current universal time.
std::string TimestampNow() {
    const engine::Ticks now = engine::Services::TimeSource().UtcNow();
    const auto seconds = static_cast<std::time_t>((now - engine::kUnixEpochTicks) / engine::kTicksPerSecond);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// Renames a damaged file to a free "<name>.damaged-<timestamp>[-n]" beside it; nullopt on failure.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    const std::string stem = file.string() + ".damaged-" + TimestampNow();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
        std::filesystem::rename(file, aside, error);
        if (error) {
            LogLine("could not move " + file.string() + " aside: " + error.message());
            return std::nullopt;
        }
        return aside;
    }
    LogLine("could not move " + file.string() + " aside: no free name");
    return std::nullopt;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file) : FilePreferenceStore(file, Load(file)) {}

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, Loaded loaded)
    : MapPreferenceStore(std::move(loaded.values)), file_(std::move(file)), mayReplaceFile_(loaded.mayReplaceFile) {}

FilePreferenceStore::Loaded FilePreferenceStore::Load(const std::filesystem::path& file) {
    std::string problem;
    {
        FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.Get() < 0 && (errno == ENOENT || errno == ENOTDIR)) {
            return {};
        }
        std::optional<std::string> text;
        if (fd.Get() >= 0) text = ReadWhole(fd.Get());
        if (!text) {
            problem = "cannot be read: " + ErrnoText();
        } else {
            auto parsed = ParsePreferences(*text);
            if (auto* values = std::get_if<PreferenceMap>(&parsed)) return {std::move(*values), true};
            problem = "cannot be parsed: " + std::get<std::string>(parsed);
        }
    }
    if (const auto aside = MoveAside(file)) {
        LogLine(file.string() + " " + problem + "; kept it as " + aside->string() + " and started with no saved values");
        return {};
    }
    LogLine(file.string() + " " + problem + "; started with no saved values and will not save over it");
    return {{}, false};
}

bool FilePreferenceStore::Save() {
    if (!mayReplaceFile_) {
        if (!refusalLogged_) {
            LogLine("not saving: " + file_.string() + " is damaged and could not be moved aside");
            refusalLogged_ = true;
        }
        return false;
    }
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        LogLine("could not save " + file_.string() + ": cannot create " + folder.string() + ": " + folderError.message());
        return false;
    }

    FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() < 0) {
        LogLine("could not save " + file_.string() + ": cannot open its folder: " + ErrnoText());
        return false;
    }
    // A second copy of the game on the same file must not write into the spare while this one
    // does; the lock on the folder lasts until folderFd closes. Where locks are unsupported, saves
    // go on unlocked, as they would with one copy.
    while (::flock(folderFd.Get(), LOCK_EX) != 0 && errno == EINTR) {
    }

    // The spare file receives the new contents and is then swapped with the saved file, so the
    // previous contents become the next spare. Reusing the two files spares the file system an
    // inode to create and one to free on every save, which halves the cost of a save.
    const std::filesystem::path spare = file_.string() + ".tmp";
    const auto fail = [&](const char* step) {
        LogLine("could not save " + file_.string() + ": " + step + ": " + ErrnoText());
        ::unlink(spare.c_str());
        return false;
    };
    {
        FileDescriptor fd(::open(spare.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.Get() < 0) return fail("cannot create the temporary file");
        std::string text = FormatPreferences(Values());
        // Padded to whole blocks, the file keeps its size from save to save, and flushing it
        // then writes only data, without a journal commit for the changed size.
        constexpr std::size_t kBlock = 4096;
        text.resize((text.size() + kBlock - 1) / kBlock * kBlock, '\n');
        if (!WriteWhole(fd.Get(), text)) return fail("write");
        if (::ftruncate(fd.Get(), static_cast<off_t>(text.size())) != 0) return fail("truncate");
        if (::fdatasync(fd.Get()) != 0) return fail("flush");
        if (!fd.Close()) return fail("close");
    }
    if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, file_.c_str(), RENAME_EXCHANGE) != 0) {
        // No saved file yet, or a file system that cannot swap: a plain rename is just as safe.
        if (::rename(spare.c_str(), file_.c_str()) != 0) return fail("rename");
    }

    // The rename itself is durable only once the folder is flushed.
    if (::fsync(folderFd.Get()) != 0) {
        LogLine("could not flush the folder of " + file_.string() + ": " + ErrnoText());
        return false;
    }
    return true;
}

}  // namespace prefs
