#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/GlMath.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/Models.h"
#include "app/desktop/ParticleRenderer.h"
#include "app/desktop/PortraitFrame.h"
#include "app/desktop/PreviewFraming.h"
#include "app/desktop/ShadowMap.h"
#include "platform/engine/Problem.h"

namespace engine {
class World;
}  // namespace engine

namespace render {
class Light;
class LightRoom;
}  // namespace render

namespace desktop {

/// Draws the 3D scene: every mesh renderer, as its model from the models folder or else its built-in
/// shape, in its material colour under the scene's lights, and the particles of every particle
/// system, from the first camera. A light in a light room lights only
/// that room. At high quality, surfaces are shaded by metal and roughness with tone mapping,
/// see-through ones as glass, and the key light and one room light marked for shadows throw them.
class SceneRenderer {
public:
    SceneRenderer(std::filesystem::path modelsFolder, std::filesystem::path spritesFolder, bool high)
        : high_(high), models_(std::move(modelsFolder)), particles_(std::move(spritesFolder)) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Builds the shaders and the built-in shapes; a message if the driver refused them.
    engine::Problem Init();
    /// Clears to the camera's background and draws the scene into the frame's part of the bound
    /// framebuffer (the caller holds the clear to it).
    void Draw(const engine::World& world, const PortraitFrame& frame);
    /// Draws meshes seen from a preview's camera over what the bound framebuffer holds (its
    /// viewport set, cleared by the caller), under a soft light from above the camera, with rows
    /// from the top as a texture read like a sprite expects.
    void DrawPreview(const std::vector<PreviewMesh>& meshes, const PreviewView& at, float fieldOfView);
    /// The model of that name, or null when it does not load (said once in the log).
    const GlModel* FindModel(const std::string& name);

private:
    struct View {
        Mat4 viewProjection;
        engine::Vector3 position;
        engine::Vector3 right;
        engine::Vector3 up;
        engine::Vector3 forward;
    };

    /// Which of a model's parts a draw covers: a model with see-through parts is drawn twice, its
    /// solid parts among the opaque draws and its see-through ones among the blended.
    enum class Parts { All, Solid, SeeThrough };

    struct MeshDraw {
        Mat4 model;
        std::array<float, 9> normal;
        engine::Color color;
        const std::string* mesh;
        const GlModel* loaded;  // drawn in place of the mesh when set
        float distance;         // from the camera
        Parts parts = Parts::All;
    };

    /// A room's box as the shader reads it, and the room.
    struct Room {
        const render::LightRoom* room;
        Mat4 fromWorld;
    };

    void DrawMeshes(const engine::World& world, const View& view);
    /// The room of this frame's that keeps the light in, or -1: directional lights have none.
    int RoomOf(const render::Light& light) const;
    /// Opaque meshes first, then see-through ones farthest first.
    void DrawMeshList(std::vector<MeshDraw> draws, const View& view, const std::vector<const render::Light*>& lights);
    void SetLights(const std::vector<const render::Light*>& lights, const View& view);
    /// Fills the shadow maps of the key light and of the first room light that casts shadows, for
    /// SetLights to bind.
    void RenderShadows(const std::vector<MeshDraw>& draws, const std::vector<const render::Light*>& lights);
    const GlMesh& MeshFor(const std::string& name);
    /// Sets the surface uniforms: colour, roughness, how metal, glow, texture (0: none), whether it
    /// is glass and whether it shows shadows.
    void SetSurface(engine::Color color, float roughness, float metallic, engine::Vector3 emissive, GLuint texture,
                    bool glass, bool shadowed);

    GlProgram meshProgram_;
    GlProgram depthProgram_;  // high quality's depth pass before the lit one
    bool high_;
    /// A light's shadow map as this frame rendered it.
    struct CastShadow {
        explicit CastShadow(int size) : map(size) {}
        ShadowMap map;
        const render::Light* light = nullptr;  // set while this frame's map is current
        Mat4 worldToMap;
        float texel = 0.0f;
        /// Makes the map just rendered for light this frame's.
        void Keep(const render::Light& by, const ShadowFit& fit) {
            light = &by;
            worldToMap = fit.worldToMap;
            texel = fit.texel;
        }
    };
    CastShadow keyShadow_{2048};
    CastShadow roomShadow_{512};
    std::vector<Room> rooms_;  // this frame's closed rooms, at most as many as the shader holds
    std::map<std::string, GlMesh, std::less<>> meshes_;
    std::set<std::string, std::less<>> unknownMeshes_;  // reported once each
    Models models_;
    GLuint whiteTexture_ = 0;  // bound where a surface has no texture of its own
    struct {
        GLint color = -1;
        GLint roughness = -1;
        GLint shininess = -1;
        GLint metallic = -1;
        GLint emissive = -1;
        GLint glass = -1;
        GLint shadowed = -1;
        GLint textured = -1;
    } surface_;  // where SetSurface writes
    ParticleRenderer particles_;
};

}  // namespace desktop
