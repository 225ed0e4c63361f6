#pragma once

#include <string>

#include "app/desktop/GlProgram.h"
#include "app/desktop/PortraitFrame.h"
#include "platform/engine/Problem.h"

namespace desktop {

/// The calm surround of the portrait frame in a window of another shape: a soft dark gradient in the
/// game's plum, darkest in the shadow the frame casts on it.
class Backdrop {
public:
    Backdrop() = default;
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    /// Builds the shader; a message if the driver refused it.
    engine::Problem Init();
    /// Fills the bound framebuffer, width by height pixels, around where the frame will be drawn.
    void Draw(int width, int height, const PortraitFrame& frame);

private:
    GlProgram program_;
    GLuint vertexArray_ = 0;  // core OpenGL draws nothing without one bound, though it holds no buffers
};

}  // namespace desktop
