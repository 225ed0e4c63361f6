#include "platform/prefs/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <variant>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace prefs {

namespace {

// Call this before anything else that may change errno.
std::string ErrnoText() { return std::strerror(errno); }

/// "16 MiB" for a cap of whole MiB, else "4096 bytes".
std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = 1024 * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISLNK(mode)) return "it is a symbolic link";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe, not a file";
    return "it is not a regular file";
}

/// "20260101T120000Z" for the engine clock's current universal time.
std::string TimestampNow() {
    const engine::Ticks now = engine::Service<const engine::Clock>::Get().UtcNow();
    const auto seconds = static_cast<std::time_t>((now - engine::kUnixEpochTicks) / engine::kTicksPerSecond);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// Tries place on free "<name>.damaged-<time>[-n]" names until it succeeds or fails for another
/// reason than the name being taken (place reports that as EEXIST).
std::optional<std::filesystem::path> PlaceAside(const std::filesystem::path& file, const char* what,
                                                const std::function<bool(const std::filesystem::path&)>& place) {
    // The time is taken once, so the attempts share a stem and differ only in the suffix: none,
    // then "-2", up to "-999".
    const std::string stem = file.string() + ".damaged-" + TimestampNow();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::filesystem::path aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        if (place(aside)) return aside;
        if (errno != EEXIST) {
            LogPreferences(std::string("could not ") + what + " " + file.string() + " aside: " + ErrnoText());
            return std::nullopt;
        }
    }
    LogPreferences(std::string("could not ") + what + " " + file.string() + " aside: no free name");
    return std::nullopt;
}

// write may accept fewer bytes than asked, so the rest is offered again: after 6 of 10 bytes, the
// next call gets the last 4. On false, errno holds the reason and part of the bytes may already be
// written.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::filesystem::path TemporaryOf(const std::filesystem::path& file) { return file.string() + ".tmp"; }

/// Why file may not be replaced: anything but a regular file in its place is not ours.
engine::Problem RefuseNonRegular(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return "not replacing " + file.string() + ": " + KindOf(info.st_mode);
    }
    return std::nullopt;
}

/// A new, empty temporary file, made exclusively so that nothing already at its name is written
/// through. A regular file or link there is what an interrupted write left: it is removed (a link's
/// target is never touched). The open descriptor, or what went wrong.
std::variant<int, std::string> OpenTemporary(const std::filesystem::path& temporary, unsigned permissions) {
    const std::string cannot = "cannot write " + temporary.string() + ": ";
    struct stat info {};
    if (::lstat(temporary.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return cannot + KindOf(info.st_mode);
        if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return cannot + ErrnoText();
    }
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
    if (fd < 0) return cannot + ErrnoText();
    return fd;
}

}  // namespace

void LogPreferences(const std::string& line) { engine::Service<engine::Log>::Get().Write("Preferences: " + line); }

FileRead ReadRegularFile(const std::filesystem::path& file, bool followLinks, std::size_t maxBytes) {
    FileRead result;
    struct stat info {};
    // Looked at before opening: opening a device or a pipe may block or have effects of its own.
    if ((followLinks ? ::stat(file.c_str(), &info) : ::lstat(file.c_str(), &info)) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.state = FileRead::State::Unreadable;
        result.reason = ErrnoText();
        return result;
    }
    const auto notRegular = [&](mode_t mode) {
        result.state = FileRead::State::NotRegular;
        result.reason = KindOf(mode);
        return result;
    };
    if (!S_ISREG(info.st_mode)) return notRegular(info.st_mode);

    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(file.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) return result;
        result.state = FileRead::State::Unreadable;
        result.reason = ErrnoText();
        return result;
    }
    const auto finish = [&](FileRead::State state, std::string reason) {
        ::close(fd);
        result.state = state;
        result.reason = std::move(reason);
        if (state != FileRead::State::Read) result.bytes.clear();
        return result;
    };
    if (::fstat(fd, &info) != 0) return finish(FileRead::State::Unreadable, ErrnoText());
    if (!S_ISREG(info.st_mode)) {  // swapped in between the two looks
        ::close(fd);
        return notRegular(info.st_mode);
    }
    const std::string tooLarge = "it is larger than " + SizeText(maxBytes);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return finish(FileRead::State::TooLarge, tooLarge);

    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t have = 0;
    for (;;) {
        // One byte more than allowed shows a file that grew past the cap since fstat.
        if (result.bytes.size() < have + 1) result.bytes.resize(std::min(maxBytes + 1, have + 65536));
        const ssize_t got = ::read(fd, result.bytes.data() + have, result.bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR) continue;
            return finish(FileRead::State::Unreadable, ErrnoText());
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
        if (have > maxBytes) return finish(FileRead::State::TooLarge, tooLarge);
    }
    result.bytes.resize(have);
    return finish(FileRead::State::Read, {});
}

engine::Problem CheckReplaceable(const std::filesystem::path& file) {
    if (auto refused = RefuseNonRegular(file)) return refused;
    const std::filesystem::path temporary = TemporaryOf(file);
    const auto opened = OpenTemporary(temporary, 0600);
    if (const auto* problem = std::get_if<std::string>(&opened)) return *problem;
    ::close(std::get<int>(opened));
    ::unlink(temporary.c_str());
    return std::nullopt;
}

engine::Problem ReplaceRegularFile(const std::filesystem::path& file, std::string_view bytes, unsigned permissions) {
    if (auto refused = RefuseNonRegular(file)) return refused;
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) return "cannot make the folder " + file.parent_path().string() + ": " + error.message();
    }
    const std::filesystem::path temporary = TemporaryOf(file);
    const auto opened = OpenTemporary(temporary, permissions);
    if (const auto* problem = std::get_if<std::string>(&opened)) return *problem;
    const int fd = std::get<int>(opened);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const std::string reason = ErrnoText();
    ::close(fd);
    // From here on the temporary is removed on any failure: a full disk leaves nothing behind.
    if (!written) {
        ::unlink(temporary.c_str());
        return "cannot write " + temporary.string() + ": " + reason;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string failed = "cannot replace " + file.string() + ": " + ErrnoText();
        ::unlink(temporary.c_str());
        return failed;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& file, std::string_view bytes) {
    return PlaceAside(file, "copy", [&](const std::filesystem::path& aside) {
        // O_EXCL makes a taken name fail with EEXIST instead of overwriting it, and 0600 lets only
        // the owner read the copy.
        const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        // The copy counts as kept only once fsync has succeeded.
        const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
        // Saved because close and unlink may change errno, which PlaceAside reads after the
        // callback returns.
        const int writeError = errno;
        ::close(fd);
        if (!written) {
            ::unlink(aside.c_str());
            errno = writeError == EEXIST ? EIO : writeError;  // EEXIST would mean "try another name"
        }
        return written;
    });
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    return PlaceAside(file, "move", [&](const std::filesystem::path& aside) {
#ifdef RENAME_NOREPLACE
        // No replacing: a name taken in the meantime fails with EEXIST and the next one is tried.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno != EINVAL) return false;
#endif
        // A file system (or C library) that cannot rename without replacing: look first.
        struct stat taken {};
        if (::lstat(aside.c_str(), &taken) == 0) {
            errno = EEXIST;
            return false;
        }
        return ::rename(file.c_str(), aside.c_str()) == 0;
    });
}

}  // namespace prefs
