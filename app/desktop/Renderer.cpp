#include "app/desktop/Renderer.h"

#include <algorithm>

namespace desktop {

std::optional<std::string> Renderer::Init() {
    if (auto problem = backdrop_.Init()) {
        return problem;
    }
    if (auto problem = scene_.Init()) {
        return problem;
    }
    return canvas_.Init();
}

void Renderer::Draw(const engine::World& world, int width, int height, const PointerState& pointer) {
    previews_.Render(world, scene_);
    const PortraitFrame frame = PortraitFrame::In(width, height);
    if (frame.width != width || frame.height != height) {
        backdrop_.Draw(width, height, frame);
    }
    // The scene's clear stays inside the frame.
    glEnable(GL_SCISSOR_TEST);
    glScissor(frame.x, frame.y, frame.width, frame.height);
    scene_.Draw(world, frame);
    canvas_.Draw(world, frame, pointer, previews_);
    glDisable(GL_SCISSOR_TEST);
}

std::variant<Image, std::string> Renderer::Capture(const engine::World& world, int width, int height,
                                                   const PointerState& pointer) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    const int limit = std::min({maxSize, viewport[0], viewport[1]});
    if (width < 1 || height < 1 || width > limit || height > limit) {
        return "cannot capture " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels: this OpenGL driver draws at most " + std::to_string(limit) + " on a side";
    }
    GLuint framebuffer = 0;
    GLuint buffers[2] = {0, 0};
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(2, buffers);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);

    std::variant<Image, std::string> result;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        result = "cannot capture " + std::to_string(width) + "x" + std::to_string(height) +
                 " pixels: the driver refused an off-screen buffer of that size";
    } else {
        Draw(world, width, height, pointer);
        Image image{width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        // Blending leaves the buffer's alpha below one under see-through widgets; a picture is opaque.
        for (std::size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) {
            image.rgba[alpha] = 255;
        }
        // OpenGL reads rows from the bottom; images go from the top.
        const std::size_t stride = static_cast<std::size_t>(width) * 4;
        for (std::size_t top = 0, bottom = static_cast<std::size_t>(height) - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * stride),
                             image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                             image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
        }
        result = std::move(image);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &framebuffer);
    return result;
}

}  // namespace desktop
