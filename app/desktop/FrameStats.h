#pragma once

#include <chrono>
#include <string>

namespace desktop {

using StatsClock = std::chrono::steady_clock;

/// Frames per second and where a frame's time goes, averaged over a stretch of frames.
class FrameStats {
public:
    /// One frame: the real time since the previous one began, and the time of its parts.
    void Add(double frameSeconds, double gameSeconds, double physicsSeconds, double drawSeconds);
    long Frames() const { return frames_; }
    double Seconds() const { return total_; }
    /// "N frames in T s: F fps; per frame game G ms, physics P ms, draw D ms (incl. buffer swap)".
    std::string Report() const;
    void Reset() { *this = FrameStats(); }

private:
    long frames_ = 0;
    double total_ = 0.0;
    double game_ = 0.0;
    double physics_ = 0.0;
    double draw_ = 0.0;
};

}  // namespace desktop
