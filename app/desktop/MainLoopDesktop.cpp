/*
 * Calls the frame function again and again on the calling thread until it reports Finished, then
 * calls the finishing function once and returns.
 */
#include <SDL.h>

#include <chrono>

#include "app/desktop/MainLoop.h"

namespace desktop {

namespace {

constexpr double kShortestFrame = 1.0 / 120.0;

}  // namespace

void RunMainLoop(bool limitRate, std::function<FrameResult()> frame, std::function<void()> finished) {
    using Clock = std::chrono::steady_clock;
    while (true) {
        const Clock::time_point start = Clock::now();
        const FrameResult result = frame();
        if (result == FrameResult::Finished) break;
        if (result == FrameResult::Hidden) {
            SDL_WaitEventTimeout(nullptr, 100);  // nothing to show: wait for the window to come back
            continue;
        }
        const double spare = kShortestFrame - std::chrono::duration<double>(Clock::now() - start).count();
        // Only the rest of the frame's time is slept: a frame of 3 ms leaves about 5.3 ms, cut to
        // 5.
        if (limitRate && spare > 0.0) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
    }
    finished();
}

}  // namespace desktop
