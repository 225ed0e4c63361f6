// Desktop front end: the game in a window, with sound, mouse and touch.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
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
#include "app/desktop/BrowserProbe.h"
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

// What the running game is made of, built in this order and torn down in reverse. In the browser
// the page runs the frames after main has returned, so it lives on the heap.
struct Game {
    desktop::SdlLibrary sdl;
    desktop::SoundMixer mixer;
    app::PhysicsStopwatch physics;
    std::optional<app::Session> session;
    std::unique_ptr<desktop::Window> window;
    std::optional<desktop::Renderer> renderer;
    std::optional<desktop::AudioOutput> audio;
    std::optional<desktop::ScreenCaptures> screenCaptures;
    std::optional<render::ScopedScreenCapture> installCaptures;
#ifdef __EMSCRIPTEN__
    desktop::BrowserUrlOpener urlOpener;
#else
    desktop::SystemUrlOpener urlOpener;
#endif
    std::optional<engine::ScopedUrlOpener> installUrlOpener;
    std::optional<desktop::DesktopApp> app;
};

}  // namespace

int main(int argc, char** argv) {
    desktop::DesktopOptions options;
    if (auto exitCode = desktop::ParseOptions(argc, argv, options, std::cout, std::cerr)) {
        return *exitCode;
    }

#ifdef __EMSCRIPTEN__
    desktop::UseBrowserFolders(options.session);
#endif
    try {
        options.session.contentDir = app::ContentFolder(options.session.contentDir).string();
    } catch (const std::runtime_error& problem) {
        return Fail(problem.what());
    }
    const bool offScreen = !options.screenshot.empty();
    auto game = std::make_unique<Game>();
    if (auto problem = game->sdl.StartVideo(!offScreen)) {
        std::fprintf(stderr, "microwave-desktop: %s\n", problem->c_str());
        return kNoDisplay;
    }
    // Here the person at the window closes the ads and answers the consent form.
    options.session.adPolicy.playerIsViewer = true;
    app::Session& session =
        game->session.emplace(options.session, &game->mixer, &game->physics.Begin(), &game->physics.End());
    game->mixer.SetSounds(session.Sounds());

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
    game->window = std::move(std::get<std::unique_ptr<desktop::Window>>(opened));
    desktop::Window& window = *game->window;

    const std::filesystem::path content = app::ContentFolder(options.session.contentDir);
#ifndef __EMSCRIPTEN__
    // The page has icons of its own; a window without one only looks generic.
    auto icon = desktop::LoadSprite(content / "icons" / "microwave-64.png");
    if (const auto* pixels = std::get_if<desktop::SpritePixels>(&icon)) {
        window.SetIcon(*pixels);
    } else {
        session.DebugLog().Write("Window icon skipped: " + std::get<std::string>(icon));
    }
#endif
    auto font = desktop::FontAtlas::Load(desktop::FontFolders(content));
    if (auto* problem = std::get_if<std::string>(&font)) {
        return Fail(*problem);
    }
    desktop::Renderer& renderer =
        game->renderer.emplace(std::move(std::get<desktop::FontAtlas>(font)), content / "sprites", content / "models",
                               options.quality == desktop::Quality::High);
    if (auto problem = renderer.Init()) {
        return Fail("the OpenGL driver refused a shader: " + *problem);
    }
    desktop::AudioOutput& audio = game->audio.emplace(game->mixer);
    // An off-screen render is for tests: it needs no sound card.
    const bool sound = !offScreen && [&] {
        if (auto problem = audio.Open()) {
            session.DebugLog().Write("Playing without sound: " + *problem);
            return false;
        }
        return true;
    }();

    const std::filesystem::path captures = options.capturesDir.empty()
                                               ? session.PreferencesFile().parent_path() / "screenshots"
                                               : std::filesystem::path(options.capturesDir);
    desktop::ScreenCaptures& screenCaptures = game->screenCaptures.emplace(captures);
    game->installCaptures.emplace(screenCaptures);
    game->installUrlOpener.emplace(game->urlOpener);

    session.World().SetSceneFadeTime(options.fade);
    session.World().SetPlayerWatching(true);
    if (auto problem = session.Start(options.scene)) {
        return Fail(*problem);
    }
    desktop::DesktopApp& app =
        game->app.emplace(session, window, renderer, screenCaptures, sound ? &audio : nullptr, game->physics);
    if (offScreen) {
        return app.RenderToFile(options.screenshot, options.frames.value_or(1),
                                options.frameTime.value_or(1.0f / 60.0f), options.width, options.height, options.upsize,
                                options.swipes, options.clicks, options.spawn);
    }
#ifdef __EMSCRIPTEN__
    desktop::ExposeToPage(session, window);
#endif
    app.Run({options.frames, options.frameTime, options.stats, options.vsync});
#ifdef __EMSCRIPTEN__
    // The page runs the frames from here on, for as long as it is open.
    static_cast<void>(game.release());
#else
    const auto [width, height] = window.WindowedSize();
    windowMemory.Save({width, height, window.Fullscreen()});
#endif
    return 0;
}
