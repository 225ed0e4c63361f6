/*
 * Draws a world's meshes and particles as its first camera sees them, and separate sets of meshes
 * for previews, with one of two shader qualities. Draw sets up the view and the OpenGL state;
 * DrawMeshes gathers draws, rooms and lights, RenderShadows fills the shadow maps, and
 * DrawMeshList sorts and draws. DrawPreview joins at DrawMeshList, without lights or rooms. The
 * room list and the shadows' light pointers are shared state renewed for a drawing: rooms must be
 * listed before RoomOf is asked, and shadows rendered before SetLights looks for their lights.
 * Init must have succeeded first.
 */
#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "app/desktop/Meshes.h"
#include "app/desktop/ShadowMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightRoom.h"
#include "platform/render/MeshRenderer.h"

namespace desktop {

namespace {

// This and kMaxRooms repeat the array sizes written out in the fragment shader (8 lights, 4 room
// matrices). Change both sides together, or the uploads no longer fit the arrays.
constexpr int kMaxLights = 8;
constexpr int kMaxRooms = 4;
// The built-in shapes' finish: a plain surface with a small highlight.
constexpr float kBuiltInRoughness = 0.5f;

// A Blinn-Phong exponent that spreads a highlight about as far as the roughness does.
float ShininessOf(float roughness) {
    // The floor keeps the division finite. Roughness 0.5 gives alpha 0.25 and an exponent of 2 /
    // 0.0625 - 2 = 30; roughness 1 gives 0, raised to 1; roughness 0 gives 19998, cut to 256.
    const float alpha = std::max(roughness * roughness, 0.01f);
    return std::clamp(2.0f / (alpha * alpha) - 2.0f, 1.0f, 256.0f);
}
// Unit 0 is left to the base texture, which changes with the surface; the two shadow maps stay
// bound on units 1 and 2 throughout a mesh list.
constexpr int kShadowUnit = 1;
// What is at least about as solid as ice throws a shadow and shows one; thin glass such as a door's
// does neither, which also spares the look-ups where a shut door covers much of the screen.
constexpr float kLeastShadowAlpha = 0.55f;
constexpr int kRoomShadowUnit = 2;

// How see-through a model's part is drawn: a see-through part's own alpha counts; else the object's
// alpha alone says, as that is what sorted it.
float PartAlpha(engine::Color object, const GlModelPart& part) {
    // A see-through part of alpha 0.4 on an object of alpha 0.5 is drawn at 0.2. A part that does
    // not blend ignores its own alpha, so 0.4 there on a solid object still draws at 1.
    return part.material.blend ? object.a * part.material.baseColor.a : object.a;
}

// Locations 0 and 1 come from Upload for the built-in shapes, while 2 and 3 are constants set at
// the draw. Of the vertex colour just red, green and blue go on, so its alpha has no effect. The
// position must be computed exactly as in the depth shader below: invariant promises equal results
// only for equal expressions.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
invariant gl_Position;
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

// The depth pass before the lit one: the same placement, so the lit pass finds exactly this depth.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Empty because depth is written without it, and the colour mask is off during this pass.
const char* const kDepthFragment = R"(
void main() {
}
)";

// Lights: w of the position is 0 directional, 1 point, 2 spot. High quality shades metal and
// roughness with a microfacet highlight under a sky-and-ground ambient, with shadows and tone mapping;
// low keeps a cheap highlight under flat ambient. Both output colour with its alpha multiplied in.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vTexCoord;
in vec3 vColor;
uniform vec4 uColor;
uniform sampler2D uBaseTexture;
uniform bool uTextured;  // false spares the look-up: most surfaces have no texture
uniform float uRoughness;
uniform float uMetallic;
uniform vec3 uEmissive;
uniform float uGlass;  // 1 for see-through glass: it reflects more than it lights
uniform float uShadowed;  // 0 skips the shadow look-ups, for thin glass that shows little of them
uniform vec3 uCameraPosition;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
uniform int uLightRoom[8];  // the room that keeps the light in, -1 for none
uniform mat4 uRoomFromWorld[4];  // world to the room's box, which spans -1 to 1
#ifdef HIGH_QUALITY
uniform vec3 uSky;
uniform vec3 uGround;
uniform int uShadowLight;  // the key light, whose map covers the scene, -1 for none
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;  // one texel of the map in world units
uniform sampler2DShadow uShadowMap;
uniform int uRoomShadowLight;  // the room light, whose map looks down from it, -1 for none
uniform mat4 uRoomShadowMatrix;
uniform float uRoomShadowTexel;  // one texel of the map one unit from the light
uniform sampler2DShadow uRoomShadowMap;
#else
uniform vec3 uAmbient;
#endif
out vec4 fragColor;
// How strongly light i reaches this point, and the direction towards it in l.
float Reach(int i, out vec3 l) {
    if (uLightPosition[i].w == 0.0) {
        l = -uLightDirection[i];
        return 1.0;
    }
    vec3 offset = uLightPosition[i].xyz - vWorld;
    float distance = length(offset);
    l = offset / max(distance, 1e-4);
    if (uLightRoom[i] >= 0) {
        vec3 inRoom = (uRoomFromWorld[uLightRoom[i]] * vec4(vWorld, 1.0)).xyz;
        if (any(greaterThan(abs(inRoom), vec3(1.0)))) {
            return 0.0;
        }
    }
    float across = distance / max(uLightRange[i], 1e-4);
    float reach = clamp(1.0 - across * across, 0.0, 1.0);
    float strength = reach * reach;
    if (uLightPosition[i].w == 2.0) {
        strength *= smoothstep(0.82, 0.9, dot(-l, uLightDirection[i]));
    }
    return strength;
}
#ifdef HIGH_QUALITY
// One filtered tap, four comparisons blended: a soft edge at a cost software drivers bear. Moving
// along the normal, more on slopes facing away, keeps faces from shadowing themselves.
float KeyLit(vec3 n, vec3 l) {
    float slope = clamp(1.0 - dot(n, l), 0.0, 1.0);
    return texture(uShadowMap, (uShadowMatrix * vec4(vWorld + n * uShadowTexel * (1.0 + 2.0 * slope), 1.0)).xyz);
}
// As the key light's, on a map whose texels are small where it matters: the floor below. Outside
// the map's view (above the light, or beside its cone) nothing is shadowed.
float RoomLit(vec3 n, vec3 l, int i) {
    float slope = clamp(1.0 - dot(n, l), 0.0, 1.0);
    float texel = uRoomShadowTexel * length(uLightPosition[i].xyz - vWorld);
    vec4 at = uRoomShadowMatrix * vec4(vWorld + n * texel * (2.0 + 3.0 * slope), 1.0);
    if (at.w <= 0.0) {
        return 1.0;
    }
    vec3 p = at.xyz / at.w;
    if (any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) {
        return 1.0;
    }
    return texture(uRoomShadowMap, p);
}
// A fit of the ACES film curve, a little exposed up: dark stays dark, bright rolls off instead of
// clipping to white.
vec3 ToneMapped(vec3 colour) {
    vec3 x = 1.05 * colour;
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    float nv = max(dot(n, v), 1e-4);
    vec4 texel = uTextured ? texture(uBaseTexture, vTexCoord) : vec4(1.0);
    vec3 base = uColor.rgb * vColor * texel.rgb;
    float alpha = uColor.a * texel.a;
    float roughness = mix(uRoughness, 0.08, uGlass);
    float a = max(roughness * roughness, 0.002);
    float a2 = a * a;
    float k = 0.5 * a;
    float seen = nv * (1.0 - k) + k;
    vec3 f0 = mix(vec3(0.04), base, uMetallic);
    vec3 diffuse = base * (1.0 - uMetallic) * (1.0 - 0.6 * uGlass);
    // Both maps are read once, before the lights: software drivers run every branch, so a look-up
    // inside the loop would cost one a light.
    float keyLit = 1.0;
    float roomLit = 1.0;
    if (uShadowed > 0.5) {
        keyLit = uShadowLight >= 0 ? KeyLit(n, -uLightDirection[max(uShadowLight, 0)]) : 1.0;
        int lamp = max(uRoomShadowLight, 0);
        roomLit = uRoomShadowLight >= 0 ? RoomLit(n, normalize(uLightPosition[lamp].xyz - vWorld), lamp) : 1.0;
    }
    vec3 lit = vec3(0.0);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float strength = Reach(i, l);
        float nl = dot(n, l);
        if (strength <= 0.0 || nl <= 0.0) {
            continue;
        }
        strength *= i == uShadowLight ? keyLit : (i == uRoomShadowLight ? roomLit : 1.0);
        // GGX distribution, Schlick's Fresnel and Smith's visibility, in plain products.
        vec3 h = normalize(l + v);
        float nh = max(dot(n, h), 0.0);
        float d = nh * nh * (a2 - 1.0) + 1.0;
        float edge = 1.0 - max(dot(v, h), 0.0);
        float edge2 = edge * edge;
        vec3 fresnel = f0 + (1.0 - f0) * (edge2 * edge2 * edge);
        vec3 radiance = uLightColor[i] * (strength * nl);
        lit += radiance;
        shine += radiance * fresnel * (0.25 * a2 / (d * d * (nl * (1.0 - k) + k) * seen));
    }
    vec3 r = reflect(-v, n);
    vec3 around = mix(uGround, uSky, 0.5 + 0.5 * n.y);
    vec3 mirrored = mix(uGround, uSky * mix(1.0, 1.8, uGlass), smoothstep(-0.3, 0.7, r.y));
    float grazing = (1.0 - nv) * (1.0 - nv);
    vec3 fresnelAround = f0 + (max(vec3(1.0 - roughness), f0) - f0) * (grazing * grazing * (1.0 - nv));
    vec3 reflected = shine + mirrored * fresnelAround;
    vec3 body = diffuse * (lit + around) + uEmissive;
    // Glass lets through what its alpha leaves and what it reflects takes from that.
    float coverage = mix(alpha, alpha + (1.0 - alpha) * fresnelAround.g, uGlass);
    fragColor = vec4(ToneMapped(body * alpha + reflected * mix(alpha, 1.0, uGlass)), coverage);
}
#else
uniform float uShininess;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 lit = uAmbient;
    float shine = 0.0;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float strength = Reach(i, l);
        float diffuse = max(dot(n, l), 0.0);
        lit += uLightColor[i] * diffuse * strength;
        shine += pow(max(dot(n, normalize(l + toEye)), 0.0), uShininess) * strength * step(0.0, diffuse);
    }
    vec4 texel = uTextured ? texture(uBaseTexture, vTexCoord) : vec4(1.0);
    vec3 base = uColor.rgb * vColor * texel.rgb;
    vec3 highlight = mix(vec3(0.25), base, uMetallic);
    float alpha = uColor.a * texel.a;
    fragColor = vec4((base * lit * (1.0 - 0.5 * uMetallic) + highlight * shine + uEmissive) * alpha, alpha);
}
#endif
)";

// The pointers belong to the world and are good only while its components stay put, so they are
// gathered anew for a drawing. Their order matters: the first camera is the one used, and lights
// and rooms past their limits are dropped from the end.
template <class T>
std::vector<const T*> LiveComponents(const engine::World& world) {
    std::vector<const T*> found;
    world.ForEachLive<T>([&found](const T& component) { found.push_back(&component); });
    return found;
}

// Leaves attributes 2 and 3 without arrays, which is why DrawMeshList supplies constants for them.
// Unbinding the vertex array at the end keeps later buffer set-up from changing this mesh.
GlMesh Upload(const MeshData& data) {
    GlMesh mesh;
    mesh.Create(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), data.indices);
    FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    glBindVertexArray(0);
    return mesh;
}

// World positions to the room's box, spanning -1 to 1 along each of its own axes.
Mat4 RoomFromWorld(const render::LightRoom& room) {
    // Builds the inverse directly: a row is one of the room's axes divided by its half size, and
    // the last column moves the centre to 0. An unrotated room 4 wide centred at x = 10 has half
    // size 2 and the row (0.5, 0, 0, -5), so x = 12 maps to 1 and x = 8 to -1.
    const engine::Transform& transform = room.GetTransform();
    const engine::Quaternion rotation = transform.Rotation();
    const engine::Vector3 scale = transform.LossyScale();
    const engine::Vector3 centre = transform.TransformPoint(room.center);
    // The absolute value matters for mirrored rooms: a negative half size would be raised to 1e-6
    // below and leave a room of almost no width.
    const float half[3] = {std::abs(scale.x * room.size.x) * 0.5f, std::abs(scale.y * room.size.y) * 0.5f,
                           std::abs(scale.z * room.size.z) * 0.5f};
    const engine::Vector3 axes[3] = {rotation * engine::Vector3{1.0f, 0.0f, 0.0f},
                                     rotation * engine::Vector3{0.0f, 1.0f, 0.0f},
                                     rotation * engine::Vector3{0.0f, 0.0f, 1.0f}};
    Mat4 result;
    for (int row = 0; row < 3; ++row) {
        // A room flat along an axis has half size 0; the floor avoids dividing by it and leaves a
        // very thin box.
        const engine::Vector3 axis = axes[row] * (1.0f / std::max(half[row], 1e-6f));
        result.At(row, 0) = axis.x;
        result.At(row, 1) = axis.y;
        result.At(row, 2) = axis.z;
        result.At(row, 3) = -(axis.x * centre.x + axis.y * centre.y + axis.z * centre.z);
    }
    return result;
}

// The largest distance from its origin a drawn shape reaches along each axis, before placement.
engine::Vector3 ExtentOf(const std::string& mesh, const GlModel* loaded) {
    // A loaded model counts before the shape's name, the same choice the drawing makes, so the
    // extent fits what is seen.
    if (loaded != nullptr) {
        return loaded->extent;
    }
    // The built-in plane is ten units across; every other shape fits in a two-unit box.
    return mesh == "plane" ? engine::Vector3{5.0f, 0.0f, 5.0f} : engine::Vector3{1.0f, 1.0f, 1.0f};
}

// How far from its placed origin a shape of that extent reaches at most.
float ReachOf(const Mat4& model, engine::Vector3 extent) {
    // Adds the squared lengths of the matrix columns, each scaled by its extent, which is the
    // squared distance to the box's far corner. An unscaled cube gives the root of 3, about 1.73,
    // and the plane the root of 50, about 7.07. This holds as the columns of a rotation and scale
    // stand at right angles; a sheared matrix could reach further.
    const float e[3] = {extent.x, extent.y, extent.z};
    float squared = 0.0f;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            squared += model.At(row, column) * model.At(row, column) * e[column] * e[column];
        }
    }
    return std::sqrt(squared);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    // Zero means Init did not get as far as the texture. Deleting it needs the OpenGL context to
    // be current still.
    if (whiteTexture_ != 0) {
        glDeleteTextures(1, &whiteTexture_);
    }
}

engine::Problem SceneRenderer::Init() {
    // One source gives both qualities: the define picks the shader's main and its uniforms. Later
    // code that sets uniforms has to branch on high_ in the same way.
    if (auto problem = meshProgram_.Build("mesh", kMeshVertex, kMeshFragment, high_ ? "#define HIGH_QUALITY\n" : "")) {
        return problem;
    }
    // Looked up once, since SetSurface runs for each surface drawn. The values are matched to the
    // fields by position, so their order must follow the struct's.
    surface_ = {meshProgram_.Uniform("uColor"),     meshProgram_.Uniform("uRoughness"),
                meshProgram_.Uniform("uShininess"), meshProgram_.Uniform("uMetallic"),
                meshProgram_.Uniform("uEmissive"),  meshProgram_.Uniform("uGlass"),
                meshProgram_.Uniform("uShadowed"),  meshProgram_.Uniform("uTextured")};
    if (auto problem = depthProgram_.Build("depth", kDepthVertex, kDepthFragment)) {
        return problem;
    }
    if (auto problem = particles_.Init()) {
        return problem;
    }
    // Low quality has no shadow maps at all, so RenderShadows and SetLights both return before
    // they touch one.
    if (high_) {
        for (CastShadow* shadow : {&keyShadow_, &roomShadow_}) {
            if (auto problem = shadow->map.Init()) {
                return problem;
            }
        }
    }
    // The cube has to stay in this list, as MeshFor falls back on it. A name added here must be
    // one BuiltInMesh knows, because its result is dereferenced at once.
    for (const char* name : {"cube", "sphere", "cylinder", "capsule", "plane", "quad"}) {
        meshes_.emplace(name, Upload(*BuiltInMesh(name)));
    }
    // White multiplies to no change, so surfaces without a texture can have this one bound.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = UploadTexture(GL_RGBA8, 1, 1, GL_RGBA, white);

    return std::nullopt;
}

void SceneRenderer::Draw(const engine::World& world, const PortraitFrame& frame) {
    // When there are several cameras the first one found is used and the others are ignored.
    const auto cameras = LiveComponents<render::Camera>(world);
    const render::Camera fallback;  // a scene without a camera is seen from a default one
    const render::Camera& camera = cameras.empty() ? fallback : *cameras.front();
    View view;
    engine::Quaternion rotation;
    if (cameras.empty()) {
        // With no camera in the world the fallback gives just its lens and background, not a
        // place, so the view is put here by hand, ten units back along z and one up.
        view.position = {0.0f, 1.0f, -10.0f};
    } else {
        view.position = camera.ViewPosition();
        rotation = camera.GetTransform().Rotation();
    }
    // Converted before dividing: 540 by 960 is 0.5625, where whole numbers would give 0.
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
    // The viewport does not limit a clear; the scissor box the caller has set does. Depth has to
    // be cleared too, or the last frame's surfaces would hide this one's.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // The view keeps x to the right with z into the screen, which mirrors the triangles' winding.
    glFrontFace(GL_CW);
    DrawMeshes(world, view);
    // After the meshes, so that their depths are already there to hide particles behind them, and
    // with blending and the depth comparison back at their defaults.
    particles_.Draw(world, view.viewProjection, view.right, view.up);
    // Both tests go off again, as what is drawn next, such as the user interface, starts from that
    // state; DrawPreview ends the same way.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Fills parallel arrays in which one index means the same light throughout, then uploads them. The
// mesh program must be in use, since uniforms go to the current program. Rooms and shadows must be
// ready, as the room and shadow indices come from them.
void SceneRenderer::SetLights(const std::vector<const render::Light*>& lights, const View& view) {
    std::vector<float> positions;
    std::vector<float> directions;
    std::vector<float> colors;
    std::vector<float> ranges;
    std::vector<GLint> roomOf;
    int count = 0;
    int keyIndex = -1;
    int roomShadowIndex = -1;
    for (const render::Light* light : lights) {
        // Lights past the eighth are ignored. RenderShadows searches the same first eight, so a
        // light that has a shadow map is sure to get an index here.
        if (count == kMaxLights) {
            break;
        }
        const engine::Vector3 position = light->GetTransform().Position();
        // A light shines along its own z axis. The shader turns this round for directional lights
        // and uses it as the cone's axis for spots, which fade out between about 26 and 35 degrees
        // from it.
        const engine::Vector3 direction = light->GetTransform().Rotation() * engine::Vector3{0.0f, 0.0f, 1.0f};
        const render::LightType type = light->GetLightType();
        const float kind = type == render::LightType::Directional ? 0.0f
                           : type == render::LightType::Point     ? 1.0f
                                                                  : 2.0f;
        positions.insert(positions.end(), {position.x, position.y, position.z, kind});
        directions.insert(directions.end(), {direction.x, direction.y, direction.z});
        const engine::Color c = light->color;
        colors.insert(colors.end(), {c.r * light->intensity, c.g * light->intensity, c.b * light->intensity});
        ranges.push_back(light->range);
        roomOf.push_back(RoomOf(*light));
        // The shadow's light is matched by address. If none was rendered the pointer is null, the
        // index stays -1 and the shader leaves that shadow out.
        keyIndex = light == keyShadow_.light ? count : keyIndex;
        roomShadowIndex = light == roomShadow_.light ? count : roomShadowIndex;
        ++count;
    }
    // Previews take this path too, as they pass no lights. For a view along z the direction is
    // (0.3, -1, 0.6) before it is normalised. Kind 0 makes the shader skip range and room, so 0
    // and -1 merely fill their places.
    if (count == 0) {
        // An unlit scene still shows its shapes: a soft light from above the camera.
        const engine::Vector3 direction = engine::Normalized(view.forward * 0.6f + view.right * 0.3f - view.up);
        positions.insert(positions.end(), {0.0f, 0.0f, 0.0f, 0.0f});
        directions.insert(directions.end(), {direction.x, direction.y, direction.z});
        colors.insert(colors.end(), {0.8f, 0.8f, 0.8f});
        ranges.push_back(0.0f);
        roomOf.push_back(-1);
        count = 1;
    }
    glUniform1i(meshProgram_.Uniform("uLightCount"), count);
    glUniform4fv(meshProgram_.Uniform("uLightPosition"), count, positions.data());
    glUniform3fv(meshProgram_.Uniform("uLightDirection"), count, directions.data());
    glUniform3fv(meshProgram_.Uniform("uLightColor"), count, colors.data());
    glUniform1fv(meshProgram_.Uniform("uLightRange"), count, ranges.data());
    glUniform1iv(meshProgram_.Uniform("uLightRoom"), count, roomOf.data());
    std::vector<float> roomMatrices;
    for (const Room& room : rooms_) {
        roomMatrices.insert(roomMatrices.end(), room.fromWorld.m.begin(), room.fromWorld.m.end());
    }
    // Without rooms the upload is skipped. That leaves old matrices in the program, but then the
    // lights' room indices are -1 and the shader does not read them.
    if (!rooms_.empty()) {
        glUniformMatrix4fv(meshProgram_.Uniform("uRoomFromWorld"), static_cast<GLsizei>(rooms_.size()), GL_FALSE,
                           roomMatrices.data());
    }
    glUniform3f(meshProgram_.Uniform("uCameraPosition"), view.position.x, view.position.y, view.position.z);
    // The low variant declares none of the uniforms below and takes one flat ambient instead.
    if (!high_) {
        glUniform3f(meshProgram_.Uniform("uAmbient"), 0.3f, 0.3f, 0.32f);
        return;
    }
    // The ambient as light from a soft sky above and a warmer floor below.
    glUniform3f(meshProgram_.Uniform("uSky"), 0.42f, 0.41f, 0.42f);
    glUniform3f(meshProgram_.Uniform("uGround"), 0.22f, 0.2f, 0.19f);
    // An index of -1 turns that shadow off in the shader, so the matrix and texel sent below for
    // it do not matter.
    glUniform1i(meshProgram_.Uniform("uShadowLight"), keyIndex);
    glUniform1i(meshProgram_.Uniform("uShadowMap"), kShadowUnit);
    glUniform1i(meshProgram_.Uniform("uRoomShadowLight"), roomShadowIndex);
    glUniform1i(meshProgram_.Uniform("uRoomShadowMap"), kRoomShadowUnit);
    // Both samplers are read as depth maps, so both units hold one even when a map is not current.
    keyShadow_.map.Bind(kShadowUnit);
    roomShadow_.map.Bind(kRoomShadowUnit);
    glUniformMatrix4fv(meshProgram_.Uniform("uShadowMatrix"), 1, GL_FALSE, keyShadow_.worldToMap.Data());
    glUniform1f(meshProgram_.Uniform("uShadowTexel"), keyShadow_.texel);
    glUniformMatrix4fv(meshProgram_.Uniform("uRoomShadowMatrix"), 1, GL_FALSE, roomShadow_.worldToMap.Data());
    glUniform1f(meshProgram_.Uniform("uRoomShadowTexel"), roomShadow_.texel);
}

// Gives an index into rooms_, which is also the place of the room's matrix in the shader, so the
// list must not change between this call and the upload. Where rooms overlap, the first in the
// list wins.
int SceneRenderer::RoomOf(const render::Light& light) const {
    // A directional light has no place to be in, so walls do not hold it back.
    if (light.GetLightType() == render::LightType::Directional) {
        return -1;
    }
    const engine::Vector3 position = light.GetTransform().Position();
    for (std::size_t at = 0; at < rooms_.size(); ++at) {
        if (rooms_[at].room->Contains(position)) {
            return static_cast<int>(at);
        }
    }
    // A light outside the listed rooms shines without bounds other than its range.
    return -1;
}

// Picks at most one directional light and one room light and renders a depth map for each. A light
// pointer set here says that its map is current; both are cleared first, so an early return or a
// missing caster leaves the shadow off rather than showing an old map.
void SceneRenderer::RenderShadows(const std::vector<MeshDraw>& draws, const std::vector<const render::Light*>& lights) {
    keyShadow_.light = nullptr;
    roomShadow_.light = nullptr;
    if (!high_) {
        return;
    }
    // The end of the lights SetLights will upload. The searches below return this, not the end of
    // the whole list, when they find nothing, so it is what their results are compared with.
    const auto shown = lights.begin() + std::min<std::ptrdiff_t>(kMaxLights, std::ssize(lights));
    const auto key = std::find_if(lights.begin(), shown, [](const render::Light* light) {
        return light->shadows && light->GetLightType() == render::LightType::Directional;
    });
    // A room light looks down on its floor: what it lights lies below it, within its room.
    const auto roomLight = std::find_if(
        lights.begin(), shown, [this](const render::Light* light) { return light->shadows && RoomOf(*light) >= 0; });
    // Collects the meshes that throw a shadow. A null light means no limit by distance, as the key
    // light has no position.
    const auto castersWithin = [&](const render::Light* near) {
        std::vector<ShadowCaster> casters;
        for (const MeshDraw& draw : draws) {
            // The object's alpha alone can rule it out here: a part's alpha can only lower it
            // further, as long as the material's own is at most 1.
            if (draw.color.a < kLeastShadowAlpha) {
                continue;
            }
            const engine::Vector3 extent = ExtentOf(*draw.mesh, draw.loaded);
            if (near != nullptr) {
                // Only what lies within the light's range can throw its shadow.
                const engine::Vector3 centre{draw.model.At(0, 3), draw.model.At(1, 3), draw.model.At(2, 3)};
                // Compares spheres: with a range of 10, an unscaled cube counts until its centre
                // is 11.73 from the light. This may let in a mesh that throws nothing, at the cost
                // of one extra draw.
                const float reach = ReachOf(draw.model, extent);
                if ((centre - near->GetTransform().Position()).Length() > near->range + reach) {
                    continue;
                }
            }
            if (draw.loaded == nullptr) {
                // Keeping the address is sound, as MeshFor hands out an element of meshes_, which
                // is not added to after Init.
                casters.push_back({draw.model, &MeshFor(*draw.mesh), extent});
                continue;
            }
            // A model throws the shadow of what is drawn, not of its fallback shape.
            for (const GlModelPart& part : draw.loaded->parts) {
                // Tested part by part, so a solid car throws its body's shadow but not that of a
                // window at alpha 0.3.
                if (PartAlpha(draw.color, part) >= kLeastShadowAlpha) {
                    casters.push_back({draw.model, &part.mesh, extent});
                }
            }
        }
        return casters;
    };
    if (key != shown) {
        // With nothing to throw a shadow the map is not rendered and the light stays unset, which
        // the shader takes as fully lit.
        if (const auto casters = castersWithin(nullptr); !casters.empty()) {
            keyShadow_.Keep(**key, keyShadow_.map.Render((*key)->GetTransform().Rotation(), casters));
        }
    }
    if (roomLight != shown) {
        const render::Light& light = **roomLight;
        if (const auto casters = castersWithin(&light); !casters.empty()) {
            // Seen from the light's position and out to its range, the same range that chose the
            // casters.
            roomShadow_.Keep(light, roomShadow_.map.RenderDown(light.GetTransform().Position(), light.range, casters));
        }
    }
}

// Order matters here: the draws are needed as shadow casters, the rooms for choosing the room
// light, and the shadows before the meshes that show them.
void SceneRenderer::DrawMeshes(const engine::World& world, const View& view) {
    std::vector<MeshDraw> draws;
    for (const render::MeshRenderer* renderer : LiveComponents<render::MeshRenderer>(world)) {
        const auto materials = renderer->GetMaterials();
        const engine::Transform& transform = renderer->GetTransform();
        const engine::Quaternion rotation = transform.Rotation();
        const engine::Vector3 scale = transform.LossyScale();
        // Just the first material colours the object, and an object without one takes the default
        // colour. A null model pointer means the built-in shape is drawn instead. Distance is
        // measured to the object's origin and serves to sort see-through draws.
        draws.push_back({Placement(transform.Position(), rotation, scale), NormalMatrix(rotation, scale),
                         materials.empty() ? engine::Color{} : materials.front(), &renderer->mesh,
                         renderer->model.empty() ? nullptr : models_.Find(renderer->model),
                         (transform.Position() - view.position).Length()});
    }
    // The list holds pointers into the world, so it is rebuilt instead of carried over from the
    // last drawing.
    rooms_.clear();
    for (const render::LightRoom* room : LiveComponents<render::LightRoom>(world)) {
        // Rooms past the fourth are left out, and a light standing in one of them is no longer
        // held in by its walls.
        if (std::ssize(rooms_) < kMaxRooms) {
            rooms_.push_back({room, RoomFromWorld(*room)});
        }
    }
    const auto lights = LiveComponents<render::Light>(world);
    RenderShadows(draws, lights);
    DrawMeshList(std::move(draws), view, lights);
    // These point into the world, which may change before the next frame, so they are dropped as
    // soon as the meshes are drawn.
    keyShadow_.light = nullptr;
    roomShadow_.light = nullptr;
}

// Draws given meshes without a world. It neither sets the viewport nor clears, so the caller has
// to have a square target ready, with its depth cleared.
void SceneRenderer::DrawPreview(const std::vector<PreviewMesh>& meshes, const PreviewView& at, float fieldOfView) {
    View view;
    view.position = at.position;
    // Rows from the top: the picture upside down in the framebuffer, which mirrors the winding back.
    Mat4 flip;
    flip.At(1, 1) = -1.0f;
    // The flip comes last, after the projection, so it turns the finished picture over and leaves
    // depth as it was.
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
    // Rooms left from the last frame belong to the world's scene, not to this one.
    rooms_.clear();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    DrawMeshList(std::move(draws), view, {});
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Takes the list by value because it drops, splits and reorders the draws. Callers set the view's
// depth test, culling and winding first; blending and the depth comparison are put back here at
// the end.
void SceneRenderer::DrawMeshList(std::vector<MeshDraw> draws, const View& view,
                                 const std::vector<const render::Light*>& lights) {
    // Fully clear objects must go before sorting, since in the high quality even glass of alpha 0
    // would add its reflections.
    std::erase_if(draws, [](const MeshDraw& draw) { return draw.color.a <= 0.0f; });
    // A solid model with see-through parts comes back among the see-through draws for those parts.
    const std::size_t listed = draws.size();
    for (std::size_t at = 0; at < listed; ++at) {
        const GlModel* loaded = draws[at].loaded;
        if (draws[at].color.a >= 1.0f && loaded != nullptr &&
            std::any_of(loaded->parts.begin(), loaded->parts.end(),
                        [](const GlModelPart& part) { return part.material.blend; })) {
            // The original keeps the parts that do not blend and the copy takes the others. An
            // object that is itself see-through is not split and draws its parts together.
            draws[at].parts = Parts::Solid;
            draws.push_back(draws[at]);
            draws.back().parts = Parts::SeeThrough;
        }
    }
    // See-through objects go last, farthest first, so nearer ones blend over them.
    const auto translucent = std::stable_partition(draws.begin(), draws.end(), [](const MeshDraw& draw) {
        return draw.color.a >= 1.0f && draw.parts != Parts::SeeThrough;
    });
    // Depth writes are not turned off for these, so a nearer one drawn first would hide a farther
    // one instead of letting it show through. Distance is the whole object's, so parts of one
    // model keep the model's order.
    std::sort(translucent, draws.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });

    if (high_) {
        // Costly shading is then done once a pixel, for the nearest surface only.
        depthProgram_.Use();
        glUniformMatrix4fv(depthProgram_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.Data());
        const GLint depthModel = depthProgram_.Uniform("uModel");
        // Only depth is wanted now, so colour is left untouched until the lit pass.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (auto at = draws.begin(); at != translucent; ++at) {
            glUniformMatrix4fv(depthModel, 1, GL_FALSE, at->model.Data());
            if (at->loaded == nullptr) {
                const GlMesh& mesh = MeshFor(*at->mesh);
                glBindVertexArray(mesh.vertexArray);
                glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
                continue;
            }
            for (const GlModelPart& part : at->loaded->parts) {
                // A see-through part must not leave its depth here, or what lies behind it would
                // fail the depth test and be missing from the glass.
                if (!part.material.blend) {
                    glBindVertexArray(part.mesh.vertexArray);
                    glDrawElements(GL_TRIANGLES, part.mesh.indexCount, GL_UNSIGNED_INT, nullptr);
                }
            }
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The lit pass meets its own depth again, which the usual "less" would reject, leaving
        // solid objects undrawn.
        glDepthFunc(GL_LEQUAL);
    }
    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.Data());
    // Has to follow Use, as it sets uniforms of the current program.
    SetLights(lights, view);
    const GLint model = meshProgram_.Uniform("uModel");
    const GLint normalMatrix = meshProgram_.Uniform("uNormalMatrix");
    glUniform1i(meshProgram_.Uniform("uBaseTexture"), 0);
    // Binding the shadow maps may leave another unit active. SetSurface binds its texture to the
    // active unit, so unit 0 has to be chosen after SetLights.
    glActiveTexture(GL_TEXTURE0);
    for (auto at = draws.begin(); at != draws.end(); ++at) {
        const bool seeThrough = at >= translucent;
        if (at == translucent) {
            // The shader gives colour with its alpha multiplied in; alpha adds up as coverage, as a
            // preview's texture expects.
            glEnable(GL_BLEND);
            // Colour 0.8 at alpha 0.25 arrives as 0.2 and is added to 0.75 of what is there.
            // Multiplying by alpha again here would darken it.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glUniformMatrix4fv(model, 1, GL_FALSE, at->model.Data());
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, at->normal.data());
        if (at->loaded == nullptr) {
            // Anything in the see-through group is shaded as glass, while below alpha 0.55 it also
            // goes without shadows on it.
            SetSurface(at->color, kBuiltInRoughness, 0.0f, {0.0f, 0.0f, 0.0f}, 0, seeThrough,
                       at->color.a >= kLeastShadowAlpha);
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
            // Applies the split made above: each half skips the other's parts, so no part is drawn
            // twice. Unsplit draws pass both conditions.
            if ((at->parts == Parts::Solid && part.material.blend) ||
                (at->parts == Parts::SeeThrough && !part.material.blend)) {
                continue;
            }
            const engine::Color base = part.material.baseColor;
            const float alpha = PartAlpha(at->color, part);
            // The object's colour tints the material's: 0.5 red on a base of 0.8 gives 0.4. The
            // shader then multiplies in the vertex colour and the texture.
            SetSurface({at->color.r * base.r, at->color.g * base.g, at->color.b * base.b, alpha},
                       part.material.roughness, part.material.metallic, part.material.emissive, part.texture,
                       seeThrough, alpha >= kLeastShadowAlpha);
            glBindVertexArray(part.mesh.vertexArray);
            glDrawElements(GL_TRIANGLES, part.mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
    glDisable(GL_BLEND);
    // Back to the default comparison, which the particles and the next depth pass rely on.
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Sets what differs from one surface to the next; the mesh program has to be in use and unit 0
// active. Uniforms keep their values between draws, so every property is set each time, or one
// surface would inherit it from the last.
void SceneRenderer::SetSurface(engine::Color color, float roughness, float metallic, engine::Vector3 emissive,
                               GLuint texture, bool glass, bool shadowed) {
    glUniform4f(surface_.color, color.r, color.g, color.b, color.a);
    // The two variants read different finishes: the high one takes roughness as it is, the low one
    // an exponent worked out from it.
    if (high_) {
        glUniform1f(surface_.roughness, roughness);
        glUniform1f(surface_.glass, glass ? 1.0f : 0.0f);
        glUniform1f(surface_.shadowed, shadowed ? 1.0f : 0.0f);
    } else {
        glUniform1f(surface_.shininess, ShininessOf(roughness));
    }
    glUniform1f(surface_.metallic, metallic);
    glUniform3f(surface_.emissive, emissive.x, emissive.y, emissive.z);
    glUniform1i(surface_.textured, texture != 0 ? 1 : 0);
    // The sampler keeps a valid texture even where uTextured tells the shader not to read it.
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : whiteTexture_);
}

// Asks the same store that drawing uses, so a caller sees the model that would be drawn. The
// result may be null and remains the store's own.
const GlModel* SceneRenderer::FindModel(const std::string& name) { return models_.Find(name); }

// Always gives a mesh to draw: a name not among the built-in shapes yields the cube, which
// therefore also stands in for an object whose model was not found and whose shape is unknown.
const GlMesh& SceneRenderer::MeshFor(const std::string& name) {
    if (const auto found = meshes_.find(name); found != meshes_.end()) {
        return found->second;
    }
    // The insert succeeds only the first time a name is seen, so a wrong name is logged once and
    // not on each draw of each frame.
    if (unknownMeshes_.insert(name).second) {
        engine::Service<engine::Log>::Get().Write("MeshRenderer: no mesh named \"" + name + "\", drawing a cube");
    }
    return meshes_.at("cube");
}

}  // namespace desktop
