#pragma once

#include "platform/engine/Math.h"

namespace desktop {

/// Where the portrait game sits in a window of any shape: the largest 9:16 rectangle centred in it,
/// in drawing pixels from the bottom left. A wider window gets bars beside it, a taller one above
/// and below, so every window shows the same picture. Drawing, pointer input, screen captures and
/// the ad overlay all place the game through it.
struct PortraitFrame {
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;

    /// The frame in a window of the given pixels; at least one pixel on a side.
    static PortraitFrame In(int windowWidth, int windowHeight);
    /// Whether a window position (pixels, y up) lies in the frame, its edges included.
    bool Contains(engine::Vector3 position) const;
    /// A window position (pixels, y up) in the frame's own pixels, held to the frame's edges.
    engine::Vector3 FromWindow(engine::Vector3 position) const;

    bool operator==(const PortraitFrame&) const = default;
};

}  // namespace desktop
