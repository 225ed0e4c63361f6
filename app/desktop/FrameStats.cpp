/*
 * Adds up frame times and the times of their parts, and turns the sums into averages only when a
 * report is asked for.
 */
#include "app/desktop/FrameStats.h"

#include <cstdio>

namespace desktop {

void FrameStats::Add(double frameSeconds, double gameSeconds, double physicsSeconds, double drawSeconds) {
    ++frames_;
    total_ += frameSeconds;
    game_ += gameSeconds;
    physics_ += physicsSeconds;
    draw_ += drawSeconds;
}

std::string FrameStats::Report() const {
    // Guards the two divisions below, by the frame count and by the total time.
    if (frames_ == 0 || total_ <= 0.0) {
        return "no frames measured";
    }
    // Turns summed seconds into mean milliseconds: 1.5 s of game over 300 frames gives 5 ms.
    const double perFrame = 1000.0 / static_cast<double>(frames_);
    char text[256];
    std::snprintf(text, sizeof(text),
                  "%ld frames in %.2f s: %.1f fps; per frame game %.2f ms, physics %.2f ms, draw %.2f ms "
                  "(incl. buffer swap)",
                  frames_, total_, static_cast<double>(frames_) / total_, game_ * perFrame, physics_ * perFrame,
                  draw_ * perFrame);
    return text;
}

}  // namespace desktop
