/*
 * Runs the game either live in a window or off-screen to one PNG, stepping the same world both
 * ways. Live, Run hands Frame and EndRun to the main loop; each Frame drains the events, steps the
 * world, syncs the ad overlay, draws, writes pending captures and presents, in that order.
 * Off-screen, RenderToFile plays presses and releases into the session's input itself and steps by
 * a fixed time, so it needs neither window events nor the clock.
 */
#include "app/desktop/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <variant>

#include "app/desktop/AudioOutput.h"
#include "app/desktop/Window.h"
#include "app/runtime/WidgetClick.h"
#include "platform/engine/Template.h"

namespace desktop {

namespace {

// A stall (a dragged window, a debugger) must not be caught up in one giant step.
constexpr float kLongestFrame = 0.1f;
constexpr double kStatsEvery = 5.0;
constexpr long kFramesBeforeClicks = 2;
// A widget a scene shows only once it has settled (the menu after consent) gets this long to appear.
constexpr double kClickWaitSeconds = 5.0;

double SecondsSince(StatsClock::time_point start) {
    return std::chrono::duration<double>(StatsClock::now() - start).count();
}

}  // namespace

DesktopApp::DesktopApp(app::Session& session, Window& window, Renderer& renderer, ScreenCaptures& captures,
                       AudioOutput* audio, app::PhysicsStopwatch& physics)
    : session_(&session),
      window_(&window),
      renderer_(&renderer),
      captures_(&captures),
      audio_(audio),
      physics_(&physics),
      input_(session.Input()) {}

void DesktopApp::Run(const LoopSettings& settings) {
    // Drops the figures of an earlier run and starts the clock now, so the first period has a
    // start to count from. They sit in a member because in the browser the frames go on after Run
    // has returned.
    loop_ = {settings, {}, {}, StatsClock::now(), 0, false};
    RunMainLoop(
        settings.limitRate, [this] { return Frame(); }, [this] { EndRun(); });
}

FrameResult DesktopApp::Frame() {
    bool quit = false;
    HandleEvents(quit);
    if (quit) return FrameResult::Finished;
    // Events are handled before this, so a restored window is noticed although hidden passes
    // return here. Such passes step nothing and do not count towards the frame limit.
    if (focus_.Minimised()) {
        loop_.wasHidden = true;
        return FrameResult::Hidden;
    }
    engine::World& world = session_->World();
    const auto start = StatsClock::now();
    // A frame after the window was away counts from now, not from the last one shown.
    const double period = loop_.wasHidden ? 0.0 : std::chrono::duration<double>(start - loop_.last).count();
    loop_.last = start;
    loop_.wasHidden = false;
    const auto [width, height] = window_->PixelSize();
    const PortraitFrame frame = PortraitFrame::In(width, height);
    session_->Input().SetScreenSize(frame.width, frame.height);

    ShowNotice(period);
    // A stall of 0.25 s moves the game by 0.1 s, while a fixed frameTime is used unclamped. The
    // notice above gets the uncapped period, as it counts real seconds.
    world.Frame(loop_.settings.frameTime.value_or(std::clamp(static_cast<float>(period), 0.0f, kLongestFrame)));
    adOverlay_.Sync(world, session_->AdNetwork());
    // The reset follows the read, so each frame's figure holds its own physics alone. If 6 ms have
    // passed since start and 2 ms were physics, game comes to 4 ms.
    const double physics = physics_->Seconds();
    physics_->Reset();
    const double game = SecondsSince(start) - physics;
    const auto drawStart = StatsClock::now();
    renderer_->Draw(world, width, height, input_.Pointer());
    captures_->WritePending(*renderer_, world, width, height, input_.Pointer());
    window_->Present();
    // Present lies inside this span, so time it spends waiting for the screen counts as drawing.
    const double draw = SecondsSince(drawStart);

    ++loop_.frames;
    if (loop_.settings.stats) {
        loop_.stats.Add(period, game, physics, draw);
        loop_.total.Add(period, game, physics, draw);
        if (loop_.stats.Seconds() >= kStatsEvery) {
            std::printf("Stats: %s\n", loop_.stats.Report().c_str());
            loop_.stats.Reset();
        }
    }
    const bool done = world.QuitRequested() || (loop_.settings.frames && loop_.frames >= *loop_.settings.frames);
    return done ? FrameResult::Finished : FrameResult::Drawn;
}

void DesktopApp::EndRun() {
    const engine::World& world = session_->World();
    if (loop_.settings.stats) {
        std::printf("Stats, whole run: %s\n", loop_.total.Report().c_str());
    }
    std::printf("Ran %ld frames, %.2f s of game time, in scene \"%s\"%s\n", loop_.frames, world.Time().time,
                world.SceneName().c_str(), world.QuitRequested() ? "; the scene ended the run" : "");
}

// Returns 0 once the picture is written, 1 if a click, the spawn or the capture failed. Input
// frames count towards frames but are not cut short by it: with frames at 1 and one swipe, two
// frames of warm-up and two of the swipe still run.
int DesktopApp::RenderToFile(const std::filesystem::path& file, long frames, float frameTime, int width, int height,
                             int upsize, const std::vector<Swipe>& swipes, const std::vector<std::string>& clicks,
                             const std::optional<Spawn>& spawn) {
    engine::World& world = session_->World();
    const PortraitFrame picture = PortraitFrame::In(width, height);
    session_->Input().SetScreenSize(picture.width, picture.height);
    long done = 0;
    const auto frame = [&] {
        ShowNotice(frameTime);
        world.Frame(frameTime);
        adOverlay_.Sync(world, session_->AdNetwork());
        ++done;
    };
    if (!swipes.empty() || !clicks.empty()) {
        // The scene's first frames draw its labels; a click is a press on one frame, a release on the next.
        while (done < kFramesBeforeClicks && !world.QuitRequested()) frame();
        const auto fw = static_cast<float>(width);
        const auto fh = static_cast<float>(height);
        for (const Swipe& swipe : swipes) {
            // Press and release get a frame each, so the world steps once with the pointer down
            // and once after it is let go at the end point.
            session_->Input().PressPointer({swipe.fromX * fw, swipe.fromY * fh, 0.0f});
            frame();
            session_->Input().ReleasePointer({swipe.toX * fw, swipe.toY * fh, 0.0f});
            frame();
        }
        for (const std::string& path : clicks) {
            const engine::GameObject* widget = nullptr;
            engine::Problem problem;
            // Looks the widget up afresh on each call, since a frame may have created or removed
            // it. Once this returns false, widget is not null, which the click below relies on.
            const auto whyNot = [&] {
                widget = world.Find(path);
                problem = widget == nullptr ? "scene \"" + world.SceneName() + "\" has no object \"" + path + "\""
                                            : app::WhyNotClickable(*session_, *widget, "the widget");
                return static_cast<bool>(problem);
            };
            // whyNot stands first in the condition, so problem describes the world after the
            // latest frame even when time runs out. The wait is in game time: steps of 0.02 s give
            // about 250 frames.
            for (double waited = 0.0; whyNot() && waited < kClickWaitSeconds && !world.QuitRequested();
                 waited += static_cast<double>(frameTime)) {
                frame();
            }
            if (problem) {
                std::fprintf(stderr, "microwave-desktop: --click %s: %s\n", path.c_str(), problem->c_str());
                return 1;
            }
            // Taken once, so the release lands where the press did even if the widget moves in
            // between.
            const engine::Vector3 at = app::WidgetCentre(*session_, *widget);
            session_->Input().PressPointer(at);
            frame();
            session_->Input().ReleasePointer(at);
            frame();
        }
    }
    while (done < frames - (spawn ? 1 : 0) && !world.QuitRequested()) frame();
    // The loop above leaves one frame for this: with frames at 10, nine have run and the tenth
    // steps the new object before the picture. If the input already used up the number, this adds
    // one more.
    if (spawn) {
        auto loaded = session_->Library().LoadTemplate(spawn->name);
        if (const auto* problem = std::get_if<std::string>(&loaded)) {
            std::fprintf(stderr, "microwave-desktop: --spawn %s: %s\n", spawn->name.c_str(), problem->c_str());
            return 1;
        }
        world.Instantiate(*std::get<engine::TemplateRef>(loaded), spawn->position, engine::Quaternion::Identity());
        frame();
    }
    // The same path as the game's own screen captures.
    ScreenCaptures capture(file.parent_path());
    capture.Capture(file.filename().string(), upsize);
    if (!capture.WritePending(*renderer_, world, width, height, input_.Pointer())) {
        return 1;
    }
    std::printf("Wrote %s (%dx%d) after %lld frames of scene \"%s\"\n", file.string().c_str(), width * upsize,
                height * upsize, static_cast<long long>(world.Time().frameCount), world.SceneName().c_str());
    return 0;
}

void DesktopApp::ShowNotice(double realSeconds) {
    if (auto notice = session_->TakeNotice()) {
        notice_.Show(session_->World(), *notice);
    }
    notice_.Advance(session_->World(), realSeconds);
}

// wasHeld is the state before the event, so only the change from up to down presses a control;
// dragging a held pointer onto one does nothing.
void DesktopApp::PressAdControl(bool wasHeld) {
    const PointerState& pointer = input_.Pointer();
    if (wasHeld || !pointer.held) return;
    // The pointer is in the frame's pixels, where the overlay is laid out.
    const auto [width, height] = window_->PixelSize();
    const PortraitFrame frame = PortraitFrame::In(width, height);
    const ui::ScreenSize screen{static_cast<float>(frame.width), static_cast<float>(frame.height)};
    if (const std::optional<AdOverlay::Control> control = adOverlay_.Hit(screen, pointer.position)) {
        AdOverlay::Press(*control, session_->AdNetwork());
    }
}

bool DesktopApp::HandleWindowKey(const SDL_Event& event) {
    // Repeats are left out so that holding F11 does not keep switching the window; they go on to
    // the input.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_F11) {
        window_->ToggleFullscreen();
        return true;
    }
    if (key != SDLK_ESCAPE && key != SDLK_AC_BACK) return false;
    // The ad covers the game: Esc is its close alone and does not go back in the scene behind it.
    const std::optional<AdOverlay::Control> control = adOverlay_.EscapeControl();
    if (control) AdOverlay::Press(*control, session_->AdNetwork());
    return control.has_value();
}

void DesktopApp::HandleEvents(bool& quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            quit = true;
        }
        if (const std::optional<bool> pause = focus_.Handle(event)) {
            session_->World().SendAppPause(*pause);
        }
        if (HandleWindowKey(event)) continue;
        // Must be read before Handle, which may change it; PressAdControl needs both states to
        // tell a new press.
        const bool wasHeld = input_.Pointer().held;
        input_.Handle(event, window_->Geometry());
        PressAdControl(wasHeld);
    }
    if (audio_ != nullptr) {
        // Sound goes on while the window is merely behind another; it holds when nobody can see it.
        audio_->SetPaused(focus_.Minimised());
    }
}

}  // namespace desktop
