#pragma once

#include <SDL_events.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/AdOverlay.h"
#include "app/desktop/AppFocus.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/InputFeed.h"
#include "app/desktop/MainLoop.h"
#include "app/desktop/NoticeStrip.h"
#include "app/desktop/PortraitFrame.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/ScreenCaptures.h"
#include "app/runtime/PhysicsStopwatch.h"
#include "app/runtime/Session.h"

namespace desktop {

class AudioOutput;
class Window;

struct LoopSettings {
    std::optional<long> frames;      ///< stop after this many
    std::optional<float> frameTime;  ///< fixed game step instead of the clock's
    bool stats = false;
    /// Sleeps off the rest of a short frame, for displays where the swap does not wait for the screen.
    /// The browser paces frames itself.
    bool limitRate = true;
};

/// The window's frame loop: events to input, app pause and resume, the world's frame, drawing,
/// screen captures, the notice about the saved game, the ad network's overlay and, if asked, timing
/// figures.
class DesktopApp {
public:
    /// audio may be null (no sound device).
    DesktopApp(app::Session& session, Window& window, Renderer& renderer, ScreenCaptures& captures, AudioOutput* audio,
               app::PhysicsStopwatch& physics);

    /// Runs until the window closes, the game quits or the frames are done, then prints what it ran.
    /// In the browser it returns at once and the page runs the frames (see RunMainLoop).
    void Run(const LoopSettings& settings);
    /// Runs frames of fixed length without showing anything, then writes the last as a PNG at upsize
    /// times the given size. The swipes are done in turn after the first two frames, then the widgets
    /// at the click paths are clicked in turn; frames then run on up to the given number, the spawn's
    /// template put in the world before the last.
    int RenderToFile(const std::filesystem::path& file, long frames, float frameTime, int width, int height, int upsize,
                     const std::vector<Swipe>& swipes, const std::vector<std::string>& clicks,
                     const std::optional<Spawn>& spawn);

private:
    /// One pass of the loop: events, the world's frame, drawing.
    FrameResult Frame();
    /// The figures of the whole run.
    void EndRun();
    /// Feeds input, sends app pause and resume, and notes a request to close.
    void HandleEvents(bool& quit);
    /// Puts up the session's notice about the saved game when there is one, and counts it down.
    void ShowNotice(double realSeconds);
    /// F11 switches the whole screen; Esc or a phone's back key presses the ad overlay's close or
    /// "Not now" when it shows one. True when the key was taken so, and goes no further.
    bool HandleWindowKey(const SDL_Event& event);
    /// A press that went down just now on one of the ad overlay's controls reaches the network.
    void PressAdControl(bool wasHeld);

    app::Session* session_;
    Window* window_;
    Renderer* renderer_;
    ScreenCaptures* captures_;
    AudioOutput* audio_;
    app::PhysicsStopwatch* physics_;
    InputFeed input_;
    AppFocus focus_;
    NoticeStrip notice_;
    AdOverlay adOverlay_;
    struct Loop {
        LoopSettings settings;
        FrameStats stats;  ///< since the last report
        FrameStats total;
        StatsClock::time_point last;  ///< when the last frame began
        long frames = 0;
        bool wasHidden = false;
    };
    Loop loop_;
};

}  // namespace desktop
