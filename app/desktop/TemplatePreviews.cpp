/*
 * Draws templates into small off-screen textures that can be shown like sprites. Render walks the
 * live previews, makes a framebuffer for each new key, draws into it and then frees the targets
 * that got no picture in this pass. Find uses the same key, so Render has to run before it in a
 * frame. The drawn flag links these steps: it stops a shared picture from being drawn twice and
 * decides which targets are kept. All of it, the destructor included, needs the OpenGL context
 * current.
 */
#include "app/desktop/TemplatePreviews.h"

#include "app/desktop/PreviewFraming.h"
#include "app/desktop/SceneRenderer.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/render/TemplatePreview.h"
#include "platform/ui/Image.h"

namespace desktop {

namespace {

constexpr float kFieldOfView = 30.0f;

}  // namespace

void DrawPreviewOf(const engine::GameObject& root, float angle, float tilt, SceneRenderer& scene) {
    std::vector<PreviewMesh> meshes = TemplateMeshes(root);
    if (meshes.empty()) {
        return;
    }
    // A model is framed by its own reach, not by its fallback shape's.
    for (PreviewMesh& mesh : meshes) {
        // A mesh that names no model, or one whose model is not found, keeps the extent it came
        // with.
        if (const GlModel* model = mesh.model.empty() ? nullptr : scene.FindModel(mesh.model)) {
            mesh.extent = model->extent;
        }
    }
    // Framing and drawing take the same field of view; a view framed for one angle would not fit a
    // picture drawn with another.
    scene.DrawPreview(meshes, FramePreview(meshes, kFieldOfView, angle, tilt), kFieldOfView);
}

TemplatePreviews::~TemplatePreviews() {
    for (auto& [preview, target] : targets_) {
        Release(target);
    }
}

TemplatePreviews::Key TemplatePreviews::KeyOf(const render::TemplatePreview& preview) {
    // The template's address serves only as an identity here and is not followed through the key.
    return {preview.shownTemplate.get(), preview.turnSpeed, preview.tilt};
}

void TemplatePreviews::Release(Target& target) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.colour);
    glDeleteRenderbuffers(1, &target.depth);
}

void TemplatePreviews::Render(const engine::World& world, SceneRenderer& scene) {
    for (auto& [preview, target] : targets_) {
        target.drawn = false;
    }
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    world.ForEachLive<render::TemplatePreview>([&](const render::TemplatePreview& preview) {
        const auto* image = preview.Object().GetComponent<ui::Image>();
        // A preview skipped here does not mark its target, so the target is freed below unless
        // another preview shares it.
        if (!preview.shownTemplate || image == nullptr || !image->Enabled()) {
            return;
        }
        // A new key gets an empty target, and its framebuffer of 0 is what asks for the buffers to
        // be made.
        Target& target = targets_[KeyOf(preview)];
        if (target.drawn) {
            return;  // another preview of the same picture drew it this frame
        }
        if (target.framebuffer == 0) {
            glGenFramebuffers(1, &target.framebuffer);
            glGenTextures(1, &target.colour);
            glGenRenderbuffers(1, &target.depth);
            glBindTexture(GL_TEXTURE_2D, target.colour);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            // The default minifying filter expects mipmaps, and this texture has only level 0, so
            // without this line it could not be sampled properly.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindTexture(GL_TEXTURE_2D, 0);
            glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize, kSize);
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // The flag stays false, so the target is released below and made afresh in the next
            // Render.
            return;  // the image shows its plain rectangle
        }
        glViewport(0, 0, kSize, kSize);
        // Clear around the item, so the button shows through.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawPreviewOf(preview.shownTemplate->Root(), preview.AngleAt(world.Time().realTime), preview.tilt, scene);
        // Set even when the template has no meshes; its picture is then just the transparent
        // clear.
        target.drawn = true;
    });
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // A preview gone with its scene gives its buffers back.
    for (auto at = targets_.begin(); at != targets_.end();) {
        if (at->second.drawn) {
            ++at;
        } else {
            // The target has no destructor that frees its buffers, so they must go before the
            // entry is erased and their ids are lost.
            Release(at->second);
            at = targets_.erase(at);
        }
    }
}

SpriteTexture TemplatePreviews::Find(const render::TemplatePreview& preview) const {
    const auto found = targets_.find(KeyOf(preview));
    if (found == targets_.end() || !found->second.drawn) {
        return {};
    }
    // The texture still belongs to the map and lasts only until a Render that does not draw this
    // key, so look it up again each frame.
    return {found->second.colour, kSize, kSize};
}

}  // namespace desktop
