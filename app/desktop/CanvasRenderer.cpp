/*
 * Draws a world's interface inside the portrait frame. Draw walks the graphics in order and turns
 * each into coloured, textured quads in one vertex list, while a second list of batches notes
 * where the texture changes; only then does it upload the vertices and issue one draw call per
 * batch. Order in the list is order on screen, so batches are never sorted. Init has to succeed
 * first, since it makes the shader, the buffers and the font atlas that text relies on.
 */
#include "app/desktop/CanvasRenderer.h"

#include <cstddef>
#include <utility>

#include "app/desktop/GlMath.h"
#include "app/desktop/SpriteGeometry.h"
#include "app/desktop/TextLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/TemplatePreview.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace desktop {

namespace {

// A texture coordinate of -1 marks a solid rectangle; the test is well below 0, since a textured
// quad's edge at 0 interpolates to a hair below it. The font atlas holds coverage in red; a
// sprite is uploaded with its alpha multiplied in, so filtering blends no colour from clear pixels.
const char* const kVertex = R"(
layout(location = 0) in vec4 aPositionUv;
layout(location = 1) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aPositionUv.zw;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPositionUv.xy, 0.0, 1.0);
}
)";

// Sprite texels arrive with alpha multiplied in, but the blend function multiplies by alpha again,
// so the colour is divided back first: a texel of red 0.25 and alpha 0.5 becomes red 0.5 and alpha
// 0.5. A clear texel skips the division by zero.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uSprite;
out vec4 fragColor;
void main() {
    if (vUv.x < -0.5) {
        fragColor = vColor;
    } else if (uSprite) {
        vec4 texel = texture(uTexture, vUv);
        vec3 straight = texel.a > 0.0 ? texel.rgb / texel.a : vec3(0.0);
        fragColor = vec4(vColor.rgb * straight, vColor.a * texel.a);
    } else {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
    }
}
)";

engine::Color Times(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The button or toggle a graphic belongs to: on its object or the nearest ancestor, as clicks go.
const ui::Selectable* OwningSelectable(const engine::GameObject& object) {
    // A disabled control is passed over and the search goes on upwards, so a graphic may take its
    // tint from one further up.
    for (const engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (const auto* selectable = at->GetComponent<ui::Selectable>();
            selectable != nullptr && selectable->Enabled()) {
            return selectable;
        }
    }
    return nullptr;
}

engine::Color SelectableTint(const ui::Selectable& selectable, const PointerState& pointer, ui::ScreenSize screen) {
    // Tested before the pointer, so a control that cannot be used stays grey and half clear under
    // it.
    if (!selectable.interactable) {
        return {0.78f, 0.78f, 0.78f, 0.5f};
    }
    if (!pointer.present || !ui::ScreenRect(selectable.Object(), screen).Contains(pointer.position)) {
        // A default Color stands for no tint, the same value Draw uses for a graphic outside any
        // control.
        return {};
    }
    return pointer.held ? engine::Color{0.78f, 0.78f, 0.78f, 1.0f} : engine::Color{0.95f, 0.95f, 0.95f, 1.0f};
}

// Screen pixels per canvas unit at this object: the canvas's scale times the local scales below it.
std::pair<float, float> DrawScale(const engine::GameObject& object, ui::ScreenSize screen) {
    float x = 1.0f;
    float y = 1.0f;
    for (const engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (const auto* canvas = at->GetComponent<ui::Canvas>()) {
            // The nearest canvas ends the walk and its own local scale is left out. An object
            // scaled 1.5 in a parent scaled 2 on a canvas of factor 0.5 gets 1.5 * 2 * 0.5 = 1.5.
            const float scale = canvas->ScaleFactor(screen.width, screen.height);
            return {x * scale, y * scale};
        }
        x *= at->GetTransform().LocalScale().x;
        y *= at->GetTransform().LocalScale().y;
    }
    return {x, y};
}

}  // namespace

CanvasRenderer::~CanvasRenderer() {
    // Init makes the vertex array first, so if it is 0 there is nothing else to delete.
    if (vertexArray_ != 0) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteTextures(1, &atlas_);
    }
}

engine::Problem CanvasRenderer::Init() {
    if (auto problem = program_.Build("canvas", kVertex, kFragment)) {
        return problem;
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    // Attribute 0 takes x, y, u and v from the start of a Vertex, and attribute 1 takes the four
    // colour values from r on. The order of Vertex's fields has to match this and AddQuad.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    atlas_ = UploadTexture(GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, GL_RED, font_.Pixels().data());
    return std::nullopt;
}

void CanvasRenderer::Draw(const engine::World& world, const PortraitFrame& frame, const PointerState& pointer,
                          const TemplatePreviews& previews) {
    // Layout works in the frame's own pixels, and the viewport set below moves the result to the
    // frame's place in the window. The pointer's position has to be in the same frame pixels.
    const ui::ScreenSize screen{static_cast<float>(frame.width), static_cast<float>(frame.height)};
    vertices_.clear();
    batches_.clear();
    // Opens a first batch, because solid rectangles do not open one: without it, those drawn
    // before any texture would belong to no batch and be left out.
    UseTexture(atlas_, false);
    for (const ui::PlacedGraphic& placed : ui::GraphicsInDrawOrder(world, screen)) {
        engine::Color tint;
        if (const ui::Selectable* selectable = OwningSelectable(placed.graphic->Object())) {
            tint = SelectableTint(*selectable, pointer, screen);
        }
        if (const auto* image = dynamic_cast<const ui::Image*>(placed.graphic)) {
            // The tint is passed on unmixed, since an image may also draw a preview that has a
            // colour of its own.
            AddImage(*image, placed.rect, tint, screen, previews);
            continue;
        }
        const engine::Color color = Times(placed.graphic->color, tint);
        if (const auto* text = dynamic_cast<const ui::Text*>(placed.graphic); text != nullptr && color.a > 0.0f) {
            AddText(*text, placed.rect, color, screen);
        }
    }
    // Added last so that the fade covers the whole interface.
    if (const float darkness = world.SceneFadeDarkness(); darkness > 0.0f) {
        AddRect({0.0f, 0.0f, screen.width, screen.height}, {0.0f, 0.0f, 0.0f, darkness});
    }
    if (vertices_.empty()) {
        return;
    }
    glViewport(frame.x, frame.y, frame.width, frame.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, Orthographic(screen.width, screen.height).Data());
    glUniform1i(program_.Uniform("uTexture"), 0);
    const GLint spriteUniform = program_.Uniform("uSprite");
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    // Bound again because a vertex array does not restore the GL_ARRAY_BUFFER binding, and
    // glBufferData writes through that binding.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        // A batch runs up to the start of the next, or to the end of the list. Starts of 0, 6 and
        // 18 among 30 vertices give draws of 6, 12 and 12.
        const std::size_t end = i + 1 < batches_.size() ? batches_[i + 1].first : vertices_.size();
        // A batch can stay empty, for example when the last text has no glyph to draw.
        if (end == batches_[i].first) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, batches_[i].texture);
        glUniform1i(spriteUniform, batches_[i].sprite ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batches_[i].first),
                     static_cast<GLsizei>(end - batches_[i].first));
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
}

void CanvasRenderer::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                             engine::Color c) {
    const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a};
    const Vertex b{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
    const Vertex d{x1, y1, u1, v1, c.r, c.g, c.b, c.a};
    const Vertex e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    // Two triangles that share the diagonal from a to d. Each solid or textured quad therefore
    // adds exactly six vertices.
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void CanvasRenderer::UseTexture(GLuint texture, bool sprite) {
    // Neighbours with the same texture share a batch. Only the texture is compared, so a given
    // texture has to come with the same sprite flag each time.
    if (!batches_.empty() && batches_.back().texture == texture) {
        return;
    }
    // The open batch has no vertices yet, so it is taken over instead of leaving an empty one
    // behind.
    if (!batches_.empty() && batches_.back().first == vertices_.size()) {
        batches_.back() = {texture, sprite, vertices_.size()};
        return;
    }
    batches_.push_back({texture, sprite, vertices_.size()});
}

void CanvasRenderer::AddRect(const ui::Rect& rect, engine::Color color) {
    // Solid rectangles need no texture: they join whichever batch is open.
    AddQuad(rect.xMin, rect.yMin, rect.xMax, rect.yMax, -1.0f, -1.0f, -1.0f, -1.0f, color);
}

void CanvasRenderer::AddImage(const ui::Image& image, const ui::Rect& rect, engine::Color tint, ui::ScreenSize screen,
                              const TemplatePreviews& previews) {
    // Plain variables: a lambda cannot capture structured bindings under every compiler.
    const std::pair<float, float> scale = DrawScale(image.Object(), screen);
    const float scaleX = scale.first;
    const float scaleY = scale.second;
    const auto addSprite = [&](const SpriteTexture& sprite, const ui::Rect& area, engine::Color color) {
        UseTexture(sprite.texture, true);
        const SpriteLayout layout{image.Type(),     sprite.width,         sprite.height, image.border,
                                  image.fillAmount, image.preserveAspect, scaleX,        scaleY};
        for (const SpritePiece& piece : LayOutSprite(area, layout)) {
            // The quad's first corner is the bottom left, which shows the piece's lower rows.
            AddQuad(piece.screen.xMin, piece.screen.yMin, piece.screen.xMax, piece.screen.yMax, piece.u0, piece.v1,
                    piece.u1, piece.v0, color);
        }
    };
    const auto* preview = image.Object().GetComponent<render::TemplatePreview>();
    if (preview != nullptr && preview->Enabled()) {
        // The picture stands in for the plain rectangle, under the sprite if there is one.
        if (const SpriteTexture picture = previews.Find(*preview); picture.texture != 0) {
            if (const engine::Color color = Times(preview->color, tint); color.a > 0.0f) {
                // The picture keeps the rectangle's centre: at size 0.8, one 200 pixels wide gets
                // a picture area 160 wide, 80 to each side.
                const float halfWidth = rect.Width() * preview->size * 0.5f;
                const float halfHeight = rect.Height() * preview->size * 0.5f;
                const float x = (rect.xMin + rect.xMax) * 0.5f;
                const float y = (rect.yMin + rect.yMax) * 0.5f;
                addSprite(picture, {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight}, color);
            }
            // With no sprite to put on top the image is finished, even if the preview was fully
            // clear and drew nothing.
            if (image.sprite.empty()) {
                return;
            }
        }
    }
    const engine::Color color = Times(image.color, tint);
    if (color.a <= 0.0f) {
        return;
    }
    // With no sprite named, or none found under the name, the image becomes a solid rectangle in
    // its own colour.
    const SpriteTexture sprite = image.sprite.empty() ? SpriteTexture{} : sprites_.Find(image.sprite);
    if (sprite.texture == 0) {
        AddRect(rect, color);
        return;
    }
    addSprite(sprite, rect, color);
}

void CanvasRenderer::AddText(const ui::Text& text, const ui::Rect& rect, engine::Color color, ui::ScreenSize screen) {
    UseTexture(atlas_, false);
    const auto [scaleX, scaleY] = DrawScale(text.Object(), screen);
    const float lineHeight = static_cast<float>(text.fontSize) * scaleY;
    // A font size or scale of zero or less draws nothing. The batch opened above may then be
    // empty, which Draw allows for.
    if (lineHeight <= 0.0f) {
        return;
    }
    // Screen pixels per pixel of the baked font, across and up.
    const float glyphY = lineHeight / FontAtlas::kBakedHeight;
    // Width follows the horizontal scale. At scale (1, 2), font size 32 gives 64-pixel lines; were
    // the baked height 64, glyphY would be 1 and glyphX 0.5.
    const float glyphX = glyphY * (scaleY != 0.0f ? scaleX / scaleY : 1.0f);
    // Measured in screen pixels, like the rectangle's width, and with the same step the drawing
    // loop uses, so lines break and align where the glyphs really end.
    const auto advance = [&](StyledChar c) { return font_.Find(c.code, c.bold).advance * glyphX; };
    const std::vector<LaidLine> lines = LayOutText(text.Lines(), rect.Width(), advance);

    // The block of lines is centred in the rectangle, top to bottom.
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // In a rectangle from y 100 to 300, three lines of 40 make a block of 120: it starts at (400 +
    // 120) / 2 = 260 and ends at 140.
    float top = (rect.yMin + rect.yMax + blockHeight) * 0.5f;
    // The limit applies only while drawing, after the whole text is laid out, so lines do not
    // shift as more characters are let through.
    int unwritten = text.visibleCharacters;  // below 0: no limit
    for (const LaidLine& line : lines) {
        const float baseline = top - font_.Ascent() * glyphY;
        float x = rect.xMin;
        switch (text.Alignment()) {
            case ui::TextAlignment::Left:
                break;
            case ui::TextAlignment::Center:
                x = (rect.xMin + rect.xMax - line.width) * 0.5f;
                break;
            case ui::TextAlignment::Right:
                x = rect.xMax - line.width;
                break;
        }
        for (const StyledChar& c : line.chars) {
            if (unwritten == 0) {
                return;
            }
            // Spaces count too, since this comes before the test for a visible glyph. A negative
            // count is left alone and never reaches 0.
            unwritten -= unwritten > 0 ? 1 : 0;
            const Glyph& glyph = font_.Find(c.code, c.bold);
            // A glyph without width, such as a blank, adds no quad but still moves the pen.
            if (glyph.x1 > glyph.x0) {
                // The atlas's y grows downwards from the baseline; the screen's grows upwards.
                AddQuad(x + glyph.x0 * glyphX, baseline - glyph.y1 * glyphY, x + glyph.x1 * glyphX,
                        baseline - glyph.y0 * glyphY, glyph.u0, glyph.v1, glyph.u1, glyph.v0, color);
            }
            x += glyph.advance * glyphX;
        }
        top -= lineHeight;
    }
}

}  // namespace desktop
