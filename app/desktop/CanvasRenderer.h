#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/Font.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/PortraitFrame.h"
#include "app/desktop/SpriteTextures.h"
#include "app/desktop/TemplatePreviews.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/ui/Layout.h"

namespace engine {
class World;
}  // namespace engine

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace desktop {

/// Where the pointer is, so buttons can show being hovered and pressed.
struct PointerState {
    engine::Vector3 position;
    bool held = false;
    bool present = false;  ///< a mouse over the window or a finger on it
};

/// Draws every canvas of the world over the scene: images as their sprites (simple, sliced or
/// filled) tinted by their colour, or as plain rectangles without one, texts in the game's font with
/// bold runs, line breaks and word wrap. A button or toggle tints its graphics (and its children's)
/// to show it is greyed out, hovered or pressed. An image with a template preview shows its
/// picture in place of the plain rectangle, under the image's sprite if it has one. Last comes the
/// black of a scene change's fade.
class CanvasRenderer {
public:
    /// Sprites are the PNG files of spritesFolder.
    CanvasRenderer(FontAtlas font, std::filesystem::path spritesFolder)
        : font_(std::move(font)), sprites_(std::move(spritesFolder)) {}
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    engine::Problem Init();
    /// Draws into the frame's part of the bound framebuffer, laid out for a screen of the frame's
    /// size. pointer is in the frame's pixels. An image with a template preview shows the preview's
    /// picture.
    void Draw(const engine::World& world, const PortraitFrame& frame, const PointerState& pointer,
              const TemplatePreviews& previews);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };

    // A run of vertices drawn with one texture: the font atlas (solid rectangles too) or a sprite.
    struct Batch {
        GLuint texture = 0;
        bool sprite = false;
        std::size_t first = 0;
    };

    void UseTexture(GLuint texture, bool sprite);
    void AddRect(const ui::Rect& rect, engine::Color color);
    /// tint is the owning button's, over the image's own colour.
    void AddImage(const ui::Image& image, const ui::Rect& rect, engine::Color tint, ui::ScreenSize screen,
                  const TemplatePreviews& previews);
    void AddText(const ui::Text& text, const ui::Rect& rect, engine::Color color, ui::ScreenSize screen);
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, engine::Color color);

    FontAtlas font_;
    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint atlas_ = 0;
    SpriteTextures sprites_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace desktop
