#pragma once

#include "app/desktop/GlApi.h"

#include <map>
#include <tuple>

#include "app/desktop/SpriteTextures.h"

namespace engine {
class GameObject;
class Template;
class World;
}  // namespace engine

namespace render {
class TemplatePreview;
}  // namespace render

namespace desktop {

class SceneRenderer;

/// Draws the object's meshes as a template preview shows them, turned by angle about the upright
/// axis and looking down by tilt (degrees), into the bound framebuffer (its viewport set, cleared by
/// the caller).
void DrawPreviewOf(const engine::GameObject& root, float angle, float tilt, SceneRenderer& scene);

/// The pictures of the world's template previews: drawn off-screen every frame, turned for the
/// world's real time, for the canvas to show like a sprite. Only previews whose image shows are
/// drawn, and previews of the same template seen the same way share one picture.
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

    // The template, the turn speed and the tilt: what a picture looks like.
    using Key = std::tuple<const engine::Template*, float, float>;
    static Key KeyOf(const render::TemplatePreview& preview);
    static void Release(Target& target);

    std::map<Key, Target> targets_;
};

}  // namespace desktop
