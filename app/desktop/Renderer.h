#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/Backdrop.h"
#include "app/desktop/CanvasRenderer.h"
#include "app/desktop/OffscreenBuffer.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/TemplatePreviews.h"
#include "platform/engine/Problem.h"

namespace desktop {

/// A whole frame: the template previews off-screen, then the game in its portrait frame (the scene,
/// then the user interface on top), with the backdrop around it where the window is of another shape.
class Renderer {
public:
    /// shadows: the key light throws shadows (costs a depth pass a frame).
    Renderer(FontAtlas font, std::filesystem::path spritesFolder, std::filesystem::path modelsFolder, bool shadows)
        : scene_(std::move(modelsFolder), spritesFolder, shadows), canvas_(std::move(font), std::move(spritesFolder)) {}

    engine::Problem Init();
    /// Draws into the window of width by height pixels; pointer is in the frame's pixels.
    void Draw(const engine::World& world, int width, int height, const PointerState& pointer);
    /// Draws into an off-screen image of the given size and reads it back; a message if the driver
    /// cannot make one that large.
    std::variant<Image, std::string> Capture(const engine::World& world, int width, int height,
                                             const PointerState& pointer);

private:
    Backdrop backdrop_;
    SceneRenderer scene_;
    TemplatePreviews previews_;
    CanvasRenderer canvas_;
};

}  // namespace desktop
