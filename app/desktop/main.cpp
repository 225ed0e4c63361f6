// Desktop front end: the game in a window, with sound, mouse and touch.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <tuple>

#include "app/desktop/AudioOutput.h"
#include "app/desktop/DesktopApp.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/Font.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/ScreenCaptures.h"
#include "app/desktop/SoundMixer.h"
#ifdef __EMSCRIPTEN__
#include "app/desktop/BrowserPage.h"
#include "app/desktop/BrowserUrlOpener.h"
#else
#include "app/desktop/SystemUrlOpener.h"
#endif
#include "app/desktop/Window.h"
#include "app/desktop/WindowMemory.h"
#include "app/runtime/PhysicsStopwatch.h"
#include "app/runtime/Session.h"
#include "platform/engine/UrlOpener.h"
#include "platform/render/ScreenCapture.h"

namespace {

// Exit code when there is no display, so the start script can fall back to the headless runner.
constexpr int kNoDisplay = 3;

int Fail(const std::string& problem) {
    std::fprintf(stderr, "microwave-desktop: %s\n", problem.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    desktop::DesktopOptions options;
    if (auto exitCode = desktop::ParseOptions(argc, argv, options, std::cout, std::cerr)) {
        return *exitCode;
    }

#ifdef __EMSCRIPTEN__
    desktop::UseBrowserFolders(options.session);
#endif
    const bool offScreen = !options.screenshot.empty();
    desktop::SdlLibrary sdl;
    if (auto problem = sdl.StartVideo(!offScreen)) {
        std::fprintf(stderr, "microwave-desktop: %s\n", problem->c_str());
        return kNoDisplay;
    }
    desktop::SoundMixer mixer;
    app::PhysicsStopwatch physics;
    // Here the person at the window closes the ads and answers the consent form.
    options.session.adPolicy.playerIsViewer = true;
    app::Session session(options.session, &mixer, &physics.Begin(), &physics.End());
    mixer.SetSounds(session.Sounds());

    // An off-screen render draws at the size it is told and leaves the player's window as it was.
    const desktop::WindowMemory windowMemory(session.PreferencesFile());
    desktop::WindowSettings windowSettings{};
    windowSettings.width = options.width;
    windowSettings.height = options.height;
    windowSettings.visible = !offScreen;
    windowSettings.vsync = options.vsync;
    windowSettings.fullscreen = options.fullscreen;
#ifdef __EMSCRIPTEN__
    // The page decides the size: the canvas fills it.
    std::tie(windowSettings.width, windowSettings.height) = desktop::PageSize();
#else
    if (!offScreen && !options.sizeGiven) {
        if (const std::optional<desktop::WindowState> remembered = windowMemory.Load()) {
            windowSettings.width = remembered->width;
            windowSettings.height = remembered->height;
            windowSettings.fullscreen = windowSettings.fullscreen || remembered->fullscreen;
            // The screen may be smaller than the one the window was left on.
            if (SDL_Rect usable{}; SDL_GetDisplayUsableBounds(0, &usable) == 0) {
                windowSettings.width = std::min(windowSettings.width, std::max(usable.w, 1));
                windowSettings.height = std::min(windowSettings.height, std::max(usable.h, 1));
            }
        }
    }
#endif
    auto opened = desktop::Window::Open(windowSettings);
    if (auto* problem = std::get_if<std::string>(&opened)) {
        return Fail(*problem);
    }
    desktop::Window& window = *std::get<std::unique_ptr<desktop::Window>>(opened);

    const std::filesystem::path content = app::ContentFolder(options.session.contentDir);
    auto font = desktop::FontAtlas::Load(desktop::FontFolders(content));
    if (auto* problem = std::get_if<std::string>(&font)) {
        return Fail(*problem);
    }
    desktop::Renderer renderer(std::move(std::get<desktop::FontAtlas>(font)), content / "sprites",
                               content / "models", options.quality == desktop::Quality::High);
    if (auto problem = renderer.Init()) {
        return Fail("the OpenGL driver refused a shader: " + *problem);
    }
    desktop::AudioOutput audio(mixer);
    // An off-screen render is for tests: it needs no sound card.
    const bool sound = !offScreen && [&] {
        if (auto problem = audio.Open()) {
            session.DebugLog().Write("Playing without sound: " + *problem);
            return false;
        }
        return true;
    }();

    const std::filesystem::path captures =
        options.capturesDir.empty() ? session.PreferencesFile().parent_path() / "screenshots"
                                    : std::filesystem::path(options.capturesDir);
    desktop::ScreenCaptures screenCaptures(captures);
    render::ScopedScreenCapture installCaptures(screenCaptures);
#ifdef __EMSCRIPTEN__
    desktop::BrowserUrlOpener urlOpener;
#else
    desktop::SystemUrlOpener urlOpener;
#endif
    engine::ScopedUrlOpener installUrlOpener(urlOpener);

    session.World().SetSceneFadeTime(options.fade);
    session.World().SetPlayerWatching(true);
    if (auto problem = session.Start(options.scene)) {
        return Fail(*problem);
    }
    desktop::DesktopApp app(session, window, renderer, screenCaptures, sound ? &audio : nullptr, physics);
    if (offScreen) {
        return app.RenderToFile(options.screenshot, options.frames.value_or(1),
                                options.frameTime.value_or(1.0f / 60.0f), options.width, options.height,
                                options.upsize, options.swipes, options.clicks, options.spawn);
    }
    app.Run({options.frames, options.frameTime, options.stats, options.vsync});
    const auto [width, height] = window.WindowedSize();
    windowMemory.Save({width, height, window.Fullscreen()});
    return 0;
}
