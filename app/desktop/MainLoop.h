#pragma once

#include <functional>

namespace desktop {

/// What one pass of the frame loop did.
enum class FrameResult {
    Drawn,    ///< a frame was shown
    Hidden,   ///< the window is minimised: nothing was drawn
    Finished  ///< the game is over: no more frames
};

/// Calls frame once a display frame until it returns Finished, then finished. On the desktop this
/// is a loop that returns afterwards; a hidden window waits for an event, and with limitRate a short
/// frame sleeps off the rest of a 120 Hz frame. In the browser it hands frame to the page's
/// animation frames and returns at once: what frame uses must outlive the caller. The page calls
/// it from then on, holds the next frame back until the saves a frame wrote are stored, and is
/// told of the first frame drawn and, as an exit, of the game's end.
void RunMainLoop(bool limitRate, std::function<FrameResult()> frame, std::function<void()> finished);

}  // namespace desktop
