/*
 * Creates a framebuffer with colour and depth renderbuffers, and copies its colour out as an
 * image. The constructor leaves it bound for drawing, so the order is construct, check Complete,
 * draw, then Read.
 */
#include "app/desktop/OffscreenBuffer.h"

#include <algorithm>
#include <cstddef>

namespace desktop {

OffscreenBuffer::OffscreenBuffer(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(2, buffers_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
}

OffscreenBuffer::~OffscreenBuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, buffers_);
    glDeleteFramebuffers(1, &framebuffer_);
}

bool OffscreenBuffer::Complete() const {
    // The status call looks at the bound framebuffer, so this one is bound first, and it stays
    // bound afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

Image OffscreenBuffer::Read(bool drawnUpsideDown) const {
    Image image{width_, height_,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)};
    // Binds for reading only; the framebuffer that drawing goes to stays as it was.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows must arrive without padding, since the vector holds exactly width times 4 bytes for
    // each.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // Blending leaves the buffer's alpha below one under see-through widgets; a picture is opaque.
    for (std::size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) {
        image.rgba[alpha] = 255;
    }
    if (drawnUpsideDown) {
        return image;
    }
    // OpenGL reads rows from the bottom; images go from the top.
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    // Swaps rows in pairs from the outside in: of 4 rows, 0 with 3 and 1 with 2; of 5, row 2 stays
    // in place.
    for (std::size_t top = 0, bottom = static_cast<std::size_t>(height_) - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
    }
    return image;
}

}  // namespace desktop
