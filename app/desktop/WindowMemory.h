#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

namespace desktop {

/// The window as the player left it.
struct WindowState {
    int width = 0;  ///< in window units, while not on the whole screen
    int height = 0;
    bool fullscreen = false;

    bool operator==(const WindowState&) const = default;
};

/// Remembers the window for the next start in the desktop's own small file beside the save,
/// "<save>.window"; the game's preferences never hold it. The file is lines of text:
/// "microwave-window 1", then "width N", "height N" and "fullscreen 0|1".
class WindowMemory {
public:
    static constexpr std::size_t kMaxFileBytes = 4096;
    /// Larger than any screen; a size past it is no window the player left.
    static constexpr int kMaxSide = 8192;

    explicit WindowMemory(const std::filesystem::path& preferencesFile);

    /// What the file remembers. A missing file, or one that is not a regular file (a link is not
    /// followed), too large or with a field missing or out of bounds, gives nullopt and one log
    /// line naming the file and the field.
    std::optional<WindowState> Load() const;
    /// Replaces the file whole; false, with a log line, if it could not.
    bool Save(const WindowState& state) const;
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace desktop
