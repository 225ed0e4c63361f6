#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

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
    int width = 540;  ///< in window units; portrait, like a phone
    int height = 960;
    bool visible = true;  ///< a hidden window only gives the OpenGL context, for off-screen renders
    bool vsync = true;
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

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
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
    std::optional<std::string> StartVideo(bool needScreen);
};

}  // namespace desktop
