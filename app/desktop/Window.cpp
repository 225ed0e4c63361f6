/*
 * Starts SDL's video, opens a window with its OpenGL context and reports its size and screen mode.
 * StartVideo has to succeed before Window::Open, and the SdlLibrary has to outlive the Window,
 * because its destructor shuts all of SDL down. Open undoes what it has made on each failure and
 * returns the reason as text; on success the Window owns both handles. Sizes come in window units
 * or in drawable pixels, which can differ, and Geometry gives the ratio.
 */
#include "app/desktop/Window.h"

#include <SDL.h>

#include "app/desktop/GlApi.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace desktop {

SdlLibrary::SdlLibrary() { SDL_Init(0); }

SdlLibrary::~SdlLibrary() { SDL_Quit(); }

engine::Problem SdlLibrary::StartVideo(bool needScreen) {
    const std::string advice = "; run it on a desktop, or use microwave-headless";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return std::string("no display to open a window on (") + SDL_GetError() + ")" + advice;
    }
    // With no display SDL falls back to drivers that show nothing, unless someone asked for them.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (needScreen && (driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        // Video did start, so it is stopped again; a failed StartVideo leaves it off.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY reach none)" + advice;
    }
    return std::nullopt;
}

std::variant<std::unique_ptr<Window>, std::string> Window::Open(const WindowSettings& settings) {
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    const char* const wanted = "OpenGL ES 3.0";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    const char* const wanted = "OpenGL 3.3";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // The attributes have to be set before the window and the context are created, since SDL reads
    // them then; setting them later would not change either.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) |
                         (settings.visible && settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow("Microwave", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                          settings.height, flags);
    if (window == nullptr) {
        return std::string("cannot open an OpenGL window: ") + SDL_GetError();
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        // The message is built before the window is destroyed, because a later SDL call may
        // replace the error text.
        std::string problem = std::string("this display offers no ") + wanted + " context (" + SDL_GetError() +
                              "); the game needs " + wanted;
        SDL_DestroyWindow(window);
        return problem;
    }
#ifndef __EMSCRIPTEN__
    // The version comes as ten times the major number plus the minor: 3.1 is 31, which is below 33
    // and is printed from 31 / 10 and 31 % 10. The query needs a current context, so it follows
    // the context's creation and is stored before the context is deleted.
    if (epoxy_gl_version() < 33) {
        const int version = epoxy_gl_version();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return "the OpenGL driver offers version " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
               "; the game needs OpenGL 3.3";
    }
#endif
#ifndef __EMSCRIPTEN__
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);  // the browser shows a frame when it draws the page
#endif
    SDL_SetWindowMinimumSize(window, WindowSettings::kMinWidth, WindowSettings::kMinHeight);
    // The requested size is stored as the windowed one, so WindowedSize has an answer even when
    // the window starts on the whole screen. The constructor is private, so std::make_unique could
    // not call it.
    return std::unique_ptr<Window>(new Window(window, context, {settings.width, settings.height}));
}

void Window::SetIcon(const SpritePixels& icon) {
    // SDL reads the pixels only while the call lasts; the bytes are RGBA in memory order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    // Without a surface the window keeps the icon it has, and nothing is reported.
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

Window::~Window() {
    // The context goes first, while the window it was made for still exists.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

std::pair<int, int> Window::PixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

PixelGeometry Window::Geometry() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const auto [pixelWidth, pixelHeight] = PixelSize();
    // With 540 units across 1080 pixels the ratio is 2, so a mouse position of 100 lies at pixel
    // 200. A size of 0 gives a ratio of 1 instead of a division by zero.
    return {pixelWidth, pixelHeight, width > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(width) : 1.0f,
            height > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(height) : 1.0f};
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

// SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this test covers the
// mode used here.
bool Window::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::ToggleFullscreen() {
    const bool leaving = Fullscreen();
    // Taken before the switch, because afterwards SDL reports the size of the whole screen.
    if (!leaving) windowed_ = WindowedSize();
    // A failure needs no flag put back, since Fullscreen asks SDL each time.
    if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::Service<engine::Log>::Get().Write(std::string("Cannot ") + (leaving ? "leave" : "go to") +
                                                  " the whole screen: " + SDL_GetError());
    }
}

std::pair<int, int> Window::WindowedSize() const {
    if (Fullscreen()) return windowed_;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

}  // namespace desktop
