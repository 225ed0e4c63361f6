#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "app/desktop/SpriteFile.h"
#include "platform/engine/Problem.h"

struct SDL_Window;

namespace desktop {

/// The drawing surface in pixels and how many pixels a window unit (mouse positions) covers.
struct PixelGeometry {
    int width = 0;
    int height = 0;
    float perUnitX = 1.0f;
    float perUnitY = 1.0f;
};

struct WindowSettings {
    /// The smallest window the player can shrink it to, in window units.
    static constexpr int kMinWidth = 180;
    static constexpr int kMinHeight = 320;

    int width = 540;  ///< in window units; portrait, like a phone
    int height = 960;
    bool visible = true;  ///< a hidden window only gives the OpenGL context, for off-screen renders
    bool vsync = true;
    bool fullscreen = false;  ///< the whole screen, at the desktop's own resolution; only a visible window
};

/// The SDL window with its OpenGL 3.3 core context. SDL's video must have been started.
class Window {
public:
    /// Opens the window; a message saying what is missing (display, OpenGL 3.3) if it cannot.
    static std::variant<std::unique_ptr<Window>, std::string> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    /// Size of the drawing surface in pixels (larger than the window's size on high-density screens).
    std::pair<int, int> PixelSize() const;
    PixelGeometry Geometry() const;
    void Present();
    /// Shows these pixels as the window's icon (title bar, task bar).
    void SetIcon(const SpritePixels& icon);
    /// Goes to the whole screen or back to the window as it was.
    void ToggleFullscreen();
    bool Fullscreen() const;
    /// The size in window units the window has, or had before it went to the whole screen.
    std::pair<int, int> WindowedSize() const;

private:
    Window(SDL_Window* window, void* context, std::pair<int, int> windowed)
        : window_(window), context_(context), windowed_(windowed) {}

    SDL_Window* window_;
    void* context_;
    std::pair<int, int> windowed_;  // while on the whole screen
};

/// Starts SDL with nothing in it and shuts it down at the end of the scope.
class SdlLibrary {
public:
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
    /// Starts the video part; a message for the player if there is no display to show a window on.
    /// Without a screen (an off-screen render) SDL's off-screen driver will do.
    engine::Problem StartVideo(bool needScreen);
};

}  // namespace desktop
