#pragma once

#include "app/desktop/GlApi.h"

#include <cstdint>
#include <vector>

namespace desktop {

/// Pixels read back from a frame, rows from the top, four bytes (RGBA) a pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A colour and depth buffer of its own to draw into off-screen and read back; bound while it
/// lives, and the window's framebuffer bound again when it goes.
class OffscreenBuffer {
public:
    OffscreenBuffer(int width, int height);
    ~OffscreenBuffer();
    OffscreenBuffer(const OffscreenBuffer&) = delete;
    OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

    /// Whether the driver can draw into it at this size.
    bool Complete() const;
    /// What was drawn, opaque, rows from the top; a picture drawn upside down (as the template
    /// previews are) comes out the right way up by being read as it lies.
    Image Read(bool drawnUpsideDown = false) const;

private:
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {0, 0};  // colour, depth
};

}  // namespace desktop
