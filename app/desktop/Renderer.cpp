/*
 * Puts a frame together from its parts, and can do the same off-screen to read the picture back.
 * Init readies the parts in turn and stops at the first problem; it has to succeed before Draw.
 * Capture checks the size, makes an off-screen buffer and runs the ordinary Draw while that buffer
 * lives, so a capture takes the same path as the window.
 */
#include "app/desktop/Renderer.h"

#include <algorithm>

namespace desktop {

engine::Problem Renderer::Init() {
    if (auto problem = backdrop_.Init()) {
        return problem;
    }
    if (auto problem = scene_.Init()) {
        return problem;
    }
    return canvas_.Init();
}

void Renderer::Draw(const engine::World& world, int width, int height, const PointerState& pointer) {
    // Comes before the scissor test goes on, which would cut off-screen drawing to the frame as
    // well.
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
    // The least of the three counts: 16384, 32768 and 32768 give 16384. A query that fails leaves
    // its 0, and then no size passes.
    const int limit = std::min({maxSize, viewport[0], viewport[1]});
    if (width < 1 || height < 1 || width > limit || height > limit) {
        return "cannot capture " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels: this OpenGL driver draws at most " + std::to_string(limit) + " on a side";
    }
    const OffscreenBuffer buffer(width, height);
    if (!buffer.Complete()) {
        return "cannot capture " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels: the driver refused an off-screen buffer of that size";
    }
    Draw(world, width, height, pointer);
    return buffer.Read();
}

}  // namespace desktop
