#pragma once

#include <epoxy/gl.h>

#include <map>

#include "app/desktop/SpriteTextures.h"

namespace engine {
class World;
}  // namespace engine

namespace render {
class TemplatePreview;
}  // namespace render

namespace desktop {

class SceneRenderer;

/// The pictures of the world's template previews: each drawn off-screen into a texture of its own
/// every frame, turned for the world's real time, for the canvas to show like a sprite.
class TemplatePreviews {
public:
    static constexpr int kSize = 128;  ///< pixels on a side

    TemplatePreviews() = default;
    ~TemplatePreviews();
    TemplatePreviews(const TemplatePreviews&) = delete;
    TemplatePreviews& operator=(const TemplatePreviews&) = delete;

    /// Draws every live preview; leaves the framebuffer and viewport bound as it found them.
    void Render(const engine::World& world, SceneRenderer& scene);
    /// The preview's picture of this frame; texture 0 when it has none.
    SpriteTexture Find(const render::TemplatePreview& preview) const;

private:
    struct Target {
        GLuint framebuffer = 0;
        GLuint colour = 0;
        GLuint depth = 0;
        bool drawn = false;
    };

    static void Release(Target& target);

    std::map<const render::TemplatePreview*, Target> targets_;
};

}  // namespace desktop
