#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "app/desktop/Meshes.h"
#include "app/desktop/ShadowMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Services.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace desktop {

namespace {

constexpr int kMaxLights = 8;
// The built-in shapes' finish: a plain surface with a small highlight.
constexpr float kBuiltInShininess = 32.0f;

// A Blinn-Phong exponent that spreads a highlight about as far as the roughness does.
float ShininessOf(float roughness) {
    const float alpha = std::max(roughness * roughness, 0.01f);
    return std::clamp(2.0f / (alpha * alpha) - 2.0f, 1.0f, 256.0f);
}
constexpr int kShadowUnit = 1;

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vTexCoord;
out vec3 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vTexCoord = aTexCoord;
    vColor = aColor.rgb;
    gl_Position = uViewProjection * world;
}
)";

// Lights: w of the position is 0 directional, 1 point, 2 spot. A metal's highlight takes its colour.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vTexCoord;
in vec3 vColor;
uniform vec4 uColor;
uniform sampler2D uBaseTexture;
uniform float uShininess;
uniform float uMetallic;
uniform vec3 uEmissive;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
uniform int uShadowLight;  // the light whose shadow map is bound, -1 for none
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;  // one texel of the map in world units
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
// Two filtered taps across the point, each itself four comparisons blended: a soft edge at a cost
// software drivers bear.
float Lit(vec3 n, vec3 l) {
    // Moving along the normal, more on slopes facing away, keeps faces from shadowing themselves.
    float slope = clamp(1.0 - dot(n, l), 0.0, 1.0);
    vec4 at = uShadowMatrix * vec4(vWorld + n * uShadowTexel * (1.0 + 2.0 * slope), 1.0);
    float d = 0.75 / float(textureSize(uShadowMap, 0).x);
    return 0.5 * (texture(uShadowMap, at.xyz + vec3(-d, -d, 0.0)) + texture(uShadowMap, at.xyz + vec3(d, d, 0.0)));
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 lit = uAmbient;
    float shine = 0.0;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float strength = 1.0;
        if (uLightPosition[i].w == 0.0) {
            l = -uLightDirection[i];
        } else {
            vec3 offset = uLightPosition[i].xyz - vWorld;
            float distance = length(offset);
            l = offset / max(distance, 1e-4);
            float reach = clamp(1.0 - pow(distance / max(uLightRange[i], 1e-4), 2.0), 0.0, 1.0);
            strength = reach * reach;
            if (uLightPosition[i].w == 2.0) {
                strength *= smoothstep(0.82, 0.9, dot(-l, uLightDirection[i]));
            }
        }
        float diffuse = max(dot(n, l), 0.0);
        if (i == uShadowLight && diffuse > 0.0) {
            strength *= Lit(n, l);
        }
        lit += uLightColor[i] * diffuse * strength;
        shine += pow(max(dot(n, normalize(l + toEye)), 0.0), uShininess) * strength * step(0.0, diffuse);
    }
    vec3 base = uColor.rgb * vColor * texture(uBaseTexture, vTexCoord).rgb;
    vec3 highlight = mix(vec3(0.25), base, uMetallic);
    fragColor = vec4(base * lit * (1.0 - 0.5 * uMetallic) + highlight * shine + uEmissive, uColor.a);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.2, 0.5, length(vCorner));
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

struct ParticleInstance {
    float x, y, z, size;
    float r, g, b, a;
};

template <class T>
std::vector<const T*> LiveComponents(const engine::World& world) {
    std::vector<const T*> found;
    world.ForEachLive<T>([&found](const T& component) { found.push_back(&component); });
    return found;
}

GlMesh Upload(const MeshData& data) {
    GlMesh mesh;
    mesh.Create(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), data.indices);
    FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    glBindVertexArray(0);
    return mesh;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (whiteTexture_ != 0) {
        glDeleteTextures(1, &whiteTexture_);
    }
    if (particleArray_ != 0) {
        glDeleteVertexArrays(1, &particleArray_);
        glDeleteBuffers(1, &particleCorners_);
        glDeleteBuffers(1, &particleInstances_);
    }
}

std::optional<std::string> SceneRenderer::Init() {
    if (auto problem = meshProgram_.Build("mesh", kMeshVertex, kMeshFragment)) {
        return problem;
    }
    surface_ = {meshProgram_.Uniform("uColor"), meshProgram_.Uniform("uShininess"), meshProgram_.Uniform("uMetallic"),
                meshProgram_.Uniform("uEmissive")};
    if (auto problem = particleProgram_.Build("particle", kParticleVertex, kParticleFragment)) {
        return problem;
    }
    if (shadows_) {
        if (auto problem = shadowMap_.Init()) {
            return problem;
        }
    }
    for (const char* name : {"cube", "sphere", "cylinder", "capsule", "plane", "quad"}) {
        meshes_.emplace(name, Upload(*BuiltInMesh(name)));
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = UploadTexture(GL_RGBA8, 1, 1, GL_RGBA, white);

    glGenVertexArrays(1, &particleArray_);
    glGenBuffers(1, &particleCorners_);
    glGenBuffers(1, &particleInstances_);
    glBindVertexArray(particleArray_);
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, r)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return std::nullopt;
}

void SceneRenderer::Draw(const engine::World& world, const PortraitFrame& frame) {
    const auto cameras = LiveComponents<render::Camera>(world);
    const render::Camera fallback;  // a scene without a camera is seen from a default one
    const render::Camera& camera = cameras.empty() ? fallback : *cameras.front();
    View view;
    engine::Quaternion rotation;
    if (cameras.empty()) {
        view.position = {0.0f, 1.0f, -10.0f};
    } else {
        view.position = camera.GetTransform().Position();
        rotation = camera.GetTransform().Rotation();
    }
    const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    view.viewProjection = Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane) *
                          ViewFrom(view.position, rotation);
    // The camera keeps x to the right: its right is +x turned with it.
    view.right = rotation * engine::Vector3{1.0f, 0.0f, 0.0f};
    view.up = rotation * engine::Vector3{0.0f, 1.0f, 0.0f};
    view.forward = rotation * engine::Vector3{0.0f, 0.0f, 1.0f};

    glViewport(frame.x, frame.y, frame.width, frame.height);
    const engine::Color background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // The view keeps x to the right with z into the screen, which mirrors the triangles' winding.
    glFrontFace(GL_CW);
    DrawMeshes(world, view);
    DrawParticles(world, view);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::SetLights(const std::vector<const render::Light*>& lights, const View& view) {
    std::vector<float> positions;
    std::vector<float> directions;
    std::vector<float> colors;
    std::vector<float> ranges;
    int count = 0;
    int shadowIndex = -1;
    for (const render::Light* light : lights) {
        if (count == kMaxLights) {
            break;
        }
        const engine::Vector3 position = light->GetTransform().Position();
        const engine::Vector3 direction = light->GetTransform().Rotation() * engine::Vector3{0.0f, 0.0f, 1.0f};
        const float kind = light->GetLightType() == render::LightType::Directional ? 0.0f
                           : light->GetLightType() == render::LightType::Point     ? 1.0f
                                                                                   : 2.0f;
        positions.insert(positions.end(), {position.x, position.y, position.z, kind});
        directions.insert(directions.end(), {direction.x, direction.y, direction.z});
        const engine::Color c = light->color;
        colors.insert(colors.end(), {c.r * light->intensity, c.g * light->intensity, c.b * light->intensity});
        ranges.push_back(light->range);
        if (light == shadowLight_) {
            shadowIndex = count;
        }
        ++count;
    }
    if (count == 0) {
        // An unlit scene still shows its shapes: a soft light from above the camera.
        const engine::Vector3 direction = engine::Normalized(view.forward * 0.6f + view.right * 0.3f - view.up);
        positions.insert(positions.end(), {0.0f, 0.0f, 0.0f, 0.0f});
        directions.insert(directions.end(), {direction.x, direction.y, direction.z});
        colors.insert(colors.end(), {0.8f, 0.8f, 0.8f});
        ranges.push_back(0.0f);
        count = 1;
    }
    glUniform1i(meshProgram_.Uniform("uLightCount"), count);
    glUniform4fv(meshProgram_.Uniform("uLightPosition"), count, positions.data());
    glUniform3fv(meshProgram_.Uniform("uLightDirection"), count, directions.data());
    glUniform3fv(meshProgram_.Uniform("uLightColor"), count, colors.data());
    glUniform1fv(meshProgram_.Uniform("uLightRange"), count, ranges.data());
    glUniform3f(meshProgram_.Uniform("uAmbient"), 0.3f, 0.3f, 0.32f);
    glUniform3f(meshProgram_.Uniform("uCameraPosition"), view.position.x, view.position.y, view.position.z);
    glUniform1i(meshProgram_.Uniform("uShadowLight"), shadowIndex);
    glUniform1i(meshProgram_.Uniform("uShadowMap"), kShadowUnit);
    if (shadowIndex >= 0) {
        shadowMap_.Bind(kShadowUnit);
        glUniformMatrix4fv(meshProgram_.Uniform("uShadowMatrix"), 1, GL_FALSE, shadowMatrix_.Data());
        glUniform1f(meshProgram_.Uniform("uShadowTexel"), shadowTexel_);
    }
}

void SceneRenderer::RenderShadows(const std::vector<MeshDraw>& draws, const std::vector<const render::Light*>& lights) {
    shadowLight_ = nullptr;
    if (!shadows_) {
        return;
    }
    const auto key = std::find_if(lights.begin(), lights.end(), [](const render::Light* light) {
        return light->shadows && light->GetLightType() == render::LightType::Directional;
    });
    if (key == lights.end() || key - lights.begin() >= kMaxLights) {
        return;
    }
    std::vector<ShadowCaster> casters;
    for (const MeshDraw& draw : draws) {
        if (draw.color.a < 1.0f) {
            continue;
        }
        if (draw.loaded != nullptr) {
            // A model throws the shadow of what is drawn, not of its fallback shape.
            for (const GlModelPart& part : draw.loaded->parts) {
                casters.push_back({draw.model, &part.mesh, draw.loaded->extent});
            }
            continue;
        }
        // The built-in plane is ten units across; every other shape fits in a two-unit box.
        const engine::Vector3 reach =
            *draw.mesh == "plane" ? engine::Vector3{5.0f, 0.0f, 5.0f} : engine::Vector3{1.0f, 1.0f, 1.0f};
        casters.push_back({draw.model, &MeshFor(*draw.mesh), reach});
    }
    if (casters.empty()) {
        return;
    }
    const ShadowFit fit = shadowMap_.Render((*key)->GetTransform().Rotation(), casters);
    shadowMatrix_ = fit.worldToMap;
    shadowTexel_ = fit.texel;
    shadowLight_ = *key;
}

void SceneRenderer::DrawMeshes(const engine::World& world, const View& view) {
    std::vector<MeshDraw> draws;
    for (const render::MeshRenderer* renderer : LiveComponents<render::MeshRenderer>(world)) {
        const auto materials = renderer->GetMaterials();
        const engine::Transform& transform = renderer->GetTransform();
        const engine::Quaternion rotation = transform.Rotation();
        const engine::Vector3 scale = transform.LossyScale();
        draws.push_back({Placement(transform.Position(), rotation, scale), NormalMatrix(rotation, scale),
                         materials.empty() ? engine::Color{} : materials.front(), &renderer->mesh,
                         renderer->model.empty() ? nullptr : models_.Find(renderer->model),
                         (transform.Position() - view.position).Length()});
    }
    const auto lights = LiveComponents<render::Light>(world);
    RenderShadows(draws, lights);
    DrawMeshList(std::move(draws), view, lights);
    shadowLight_ = nullptr;
}

void SceneRenderer::DrawPreview(const std::vector<PreviewMesh>& meshes, const PreviewView& at, float fieldOfView) {
    View view;
    view.position = at.position;
    // Rows from the top: the picture upside down in the framebuffer, which mirrors the winding back.
    Mat4 flip;
    flip.At(1, 1) = -1.0f;
    view.viewProjection = flip * Perspective(fieldOfView, 1.0f, 0.01f, 1000.0f) * ViewFrom(at.position, at.rotation);
    view.right = at.rotation * engine::Vector3{1.0f, 0.0f, 0.0f};
    view.up = at.rotation * engine::Vector3{0.0f, 1.0f, 0.0f};
    view.forward = at.rotation * engine::Vector3{0.0f, 0.0f, 1.0f};
    std::vector<MeshDraw> draws;
    for (const PreviewMesh& mesh : meshes) {
        draws.push_back({Placement(mesh.position, mesh.rotation, mesh.scale), NormalMatrix(mesh.rotation, mesh.scale),
                         mesh.color, &mesh.mesh, mesh.model.empty() ? nullptr : models_.Find(mesh.model),
                         (mesh.position - view.position).Length()});
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    DrawMeshList(std::move(draws), view, {});
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawMeshList(std::vector<MeshDraw> draws, const View& view,
                                 const std::vector<const render::Light*>& lights) {
    std::erase_if(draws, [](const MeshDraw& draw) { return draw.color.a <= 0.0f; });
    // See-through objects go last, farthest first, so nearer ones blend over them.
    const auto translucent = std::stable_partition(draws.begin(), draws.end(),
                                                   [](const MeshDraw& draw) { return draw.color.a >= 1.0f; });
    std::sort(translucent, draws.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });

    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.Data());
    SetLights(lights, view);
    const GLint model = meshProgram_.Uniform("uModel");
    const GLint normalMatrix = meshProgram_.Uniform("uNormalMatrix");
    glUniform1i(meshProgram_.Uniform("uBaseTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (auto at = draws.begin(); at != draws.end(); ++at) {
        if (at == translucent) {
            // Alpha adds up as coverage, so a preview's texture holds colour with its alpha multiplied in.
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glUniformMatrix4fv(model, 1, GL_FALSE, at->model.Data());
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, at->normal.data());
        if (at->loaded == nullptr) {
            SetSurface(at->color, kBuiltInShininess, 0.0f, {0.0f, 0.0f, 0.0f}, 0);
            // The built-in shapes have no texture coordinates or colours of their own: these stand in
            // (set each time, as a draw from arrays may leave them undefined).
            glVertexAttrib2f(2, 0.0f, 0.0f);
            glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
            const GlMesh& mesh = MeshFor(*at->mesh);
            glBindVertexArray(mesh.vertexArray);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            continue;
        }
        for (const GlModelPart& part : at->loaded->parts) {
            const engine::Color base = part.material.baseColor;
            // The object's alpha alone says how see-through it is: that is what sorted it.
            SetSurface({at->color.r * base.r, at->color.g * base.g, at->color.b * base.b, at->color.a},
                       ShininessOf(part.material.roughness), part.material.metallic, part.material.emissive,
                       part.texture);
            glBindVertexArray(part.mesh.vertexArray);
            glDrawElements(GL_TRIANGLES, part.mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SceneRenderer::SetSurface(engine::Color color, float shininess, float metallic, engine::Vector3 emissive,
                               GLuint texture) {
    glUniform4f(surface_.color, color.r, color.g, color.b, color.a);
    glUniform1f(surface_.shininess, shininess);
    glUniform1f(surface_.metallic, metallic);
    glUniform3f(surface_.emissive, emissive.x, emissive.y, emissive.z);
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : whiteTexture_);
}

const GlModel* SceneRenderer::FindModel(const std::string& name) { return models_.Find(name); }

void SceneRenderer::DrawParticles(const engine::World& world, const View& view) {
    std::vector<ParticleInstance> instances;
    for (const render::ParticleSystem* system : LiveComponents<render::ParticleSystem>(world)) {
        for (const render::Particle& particle : system->Particles()) {
            // Particles fade out over their life.
            const float left = particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
            instances.push_back({particle.position.x, particle.position.y, particle.position.z, particle.size,
                                 particle.color.r, particle.color.g, particle.color.b, particle.color.a * left});
        }
    }
    if (instances.empty()) {
        return;
    }
    particleProgram_.Use();
    glUniformMatrix4fv(particleProgram_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.Data());
    glUniform3f(particleProgram_.Uniform("uRight"), view.right.x, view.right.y, view.right.z);
    glUniform3f(particleProgram_.Uniform("uUp"), view.up.x, view.up.y, view.up.z);
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(ParticleInstance)),
                 instances.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

const GlMesh& SceneRenderer::MeshFor(const std::string& name) {
    if (const auto found = meshes_.find(name); found != meshes_.end()) {
        return found->second;
    }
    if (unknownMeshes_.insert(name).second) {
        engine::Services::DebugLog().Write("MeshRenderer: no mesh named \"" + name + "\", drawing a cube");
    }
    return meshes_.at("cube");
}

}  // namespace desktop
