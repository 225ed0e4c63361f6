#include "Models.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "OvenModels.h"

namespace models {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const Colour kDuckYellow{1.0f, 0.86f, 0.15f, 1};
const Colour kWingYellow{1.0f, 0.76f, 0.1f, 1};
const Colour kBeakOrange{1.0f, 0.5f, 0.1f, 1};
const Colour kEyeBlack{0.05f, 0.05f, 0.05f, 1};
const Colour kWhite{1, 1, 1, 1};
const Colour kGold{1.0f, 0.8f, 0.15f, 1};
const Colour kSteel{0.8f, 0.82f, 0.86f, 1};
const Colour kCanRed{0.85f, 0.1f, 0.12f, 1};
const Colour kAluminium{0.85f, 0.85f, 0.88f, 1};
const Colour kPaperRed{0.8f, 0.05f, 0.05f, 1};
const Colour kBandGold{1.0f, 0.85f, 0.2f, 1};

Placement At(Vec3 translation, std::array<float, 4> rotation = {0, 0, 0, 1}) {
    Placement placement;
    placement.translation = translation;
    placement.rotation = rotation;
    return placement;
}

Mesh Blob(Vec3 centre, Vec3 halfAxes, const Colour& colour, std::array<float, 4> rotation = {0, 0, 0, 1}) {
    // Small parts need fewer facets to look round.
    const float size = std::max({halfAxes.x, halfAxes.y, halfAxes.z});
    const int segments = size > 0.08f ? 32 : size > 0.05f ? 20 : 12;
    return Painted(Placed(Ellipsoid(halfAxes, segments, segments / 2 + 2), At(centre, rotation)), colour);
}

Mesh Ball(Vec3 centre, float radius, const Colour& colour) { return Blob(centre, {radius, radius, radius}, colour); }

Material Surface(const char* name, Colour base, float metallic, float roughness, Vec3 emissive = {},
                 bool blend = false) {
    return {name, base, metallic, roughness, emissive, blend, std::nullopt};
}

Part Single(const char* name, Mesh mesh, Material material) { return {name, std::move(mesh), std::move(material), {}}; }

// The points of a quarter circle around a centre from one angle to another, for rounded profile edges.
void Arc(std::vector<ProfilePoint>& profile, Vec2 centre, float radius, float from, float to, int steps,
         const Colour& colour) {
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        profile.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), colour});
    }
}

// A five-pointed star in the x-z plane.
std::vector<Vec2> Star(float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

Model RubberDuck() {
    const float eyeX = 0.068f;
    Mesh duck = Merge({
        Blob({0, -0.03f, -0.01f}, {0.22f, 0.17f, 0.26f}, kDuckYellow),
        Blob({0, 0.06f, -0.21f}, {0.09f, 0.07f, 0.13f}, kDuckYellow, AxisAngle({1, 0, 0}, 35)),
        Blob({0, 0.2f, 0.12f}, {0.13f, 0.135f, 0.13f}, kDuckYellow),
        Blob({0.19f, 0.0f, -0.04f}, {0.05f, 0.09f, 0.15f}, kWingYellow, AxisAngle({0, 0, 1}, 15)),
        Blob({-0.19f, 0.0f, -0.04f}, {0.05f, 0.09f, 0.15f}, kWingYellow, AxisAngle({0, 0, 1}, -15)),
        Blob({0, 0.175f, 0.245f}, {0.065f, 0.024f, 0.085f}, kBeakOrange, AxisAngle({1, 0, 0}, 8)),
        Blob({0, 0.152f, 0.235f}, {0.05f, 0.016f, 0.065f}, kBeakOrange),
        Ball({eyeX, 0.25f, 0.228f}, 0.032f, kWhite),
        Ball({-eyeX, 0.25f, 0.228f}, 0.032f, kWhite),
        Ball({eyeX + 0.004f, 0.252f, 0.25f}, 0.02f, kEyeBlack),
        Ball({-eyeX - 0.004f, 0.252f, 0.25f}, 0.02f, kEyeBlack),
        Ball({eyeX + 0.008f, 0.262f, 0.265f}, 0.006f, kWhite),
        Ball({-eyeX, 0.262f, 0.265f}, 0.006f, kWhite),
    });
    return {"RubberDuck", {Single("Duck", std::move(duck), Surface("rubber", kWhite, 0.0f, 0.45f))}};
}

Model Coin() {
    // A raised rim around a sunken field on both faces, with a star standing out of each field.
    std::vector<ProfilePoint> profile = {
        {0, -0.012f, kGold},     {0.084f, -0.012f, kGold}, {0.084f, -0.012f, kGold},
        {0.09f, -0.018f, kGold}, {0.09f, -0.018f, kGold},  {0.104f, -0.018f, kGold},
    };
    Arc(profile, {0.104f, -0.012f}, 0.006f, -kPi * 0.5f, 0.0f, 3, kGold);
    Arc(profile, {0.104f, 0.012f}, 0.006f, 0.0f, kPi * 0.5f, 3, kGold);
    const std::vector<ProfilePoint> top = {
        {0.09f, 0.018f, kGold},  {0.09f, 0.018f, kGold}, {0.084f, 0.012f, kGold},
        {0.084f, 0.012f, kGold}, {0, 0.012f, kGold},
    };
    profile.insert(profile.end(), top.begin(), top.end());
    const std::vector<Vec2> star = Star(0.062f, 0.026f);
    const Colour bright{1.0f, 0.9f, 0.4f, 1};
    Mesh coin = Merge({Lathe(profile, 64), Painted(Extrude(star, 0.011f, 0.019f), bright),
                       Painted(Extrude(star, -0.019f, -0.011f), bright)});
    return {"Coin", {Single("Coin", std::move(coin), Surface("gold", kWhite, 1.0f, 0.3f))}};
}

Model IceCube() {
    Mesh shine = Merge({
        Painted(Placed(RoundedBox({0.14f, 0.03f, 0.01f}, 0.005f, 2), At({0.06f, 0.12f, 0.211f})), kWhite),
        Painted(Placed(RoundedBox({0.05f, 0.03f, 0.01f}, 0.005f, 2), At({-0.07f, 0.12f, 0.211f})), kWhite),
        Painted(Placed(RoundedBox({0.01f, 0.03f, 0.12f}, 0.005f, 2), At({0.211f, 0.12f, 0.05f})), kWhite),
    });
    return {"IceCube",
            {
                Single("Ice", RoundedBox({0.42f, 0.42f, 0.42f}, 0.06f, 4),
                       Surface("ice", {0.72f, 0.9f, 1.0f, 0.72f}, 0.0f, 0.08f, {}, true)),
                Single("Core", RoundedBox({0.28f, 0.28f, 0.28f}, 0.08f, 3),
                       Surface("ice core", {0.9f, 0.97f, 1.0f, 0.35f}, 0.0f, 0.3f, {}, true)),
                Single("Shine", std::move(shine),
                       Surface("shine", {1, 1, 1, 0.85f}, 0.0f, 0.05f, {0.15f, 0.18f, 0.2f}, true)),
            }};
}

Model Egg() {
    // Narrower at the top than at the bottom, as eggs are.
    std::vector<ProfilePoint> profile;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const float angle = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(steps);
        const float radius = i == 0 || i == steps ? 0.0f : 0.17f * std::cos(angle) * (1.0f - 0.12f * std::sin(angle));
        profile.push_back({radius, 0.22f * std::sin(angle), {0.98f, 0.95f, 0.88f, 1}});
    }
    return {"Egg", {Single("Shell", Lathe(profile, 40), Surface("shell", kWhite, 0.0f, 0.7f))}};
}

Model Fork() {
    std::vector<Vec2> outline;
    for (int i = 0; i <= 8; ++i) {
        const float angle = kPi + kPi * static_cast<float>(i) / 8.0f;
        outline.push_back({0.04f * std::cos(angle), -0.32f + 0.04f * std::sin(angle)});
    }
    const std::vector<Vec2> rest = {
        {0.035f, -0.1f},  {0.018f, 0.06f},   {0.03f, 0.13f},    {0.0525f, 0.18f},  {0.0525f, 0.33f},  {0.045f, 0.345f},
        {0.0375f, 0.33f}, {0.0375f, 0.2f},   {0.0225f, 0.2f},   {0.0225f, 0.33f},  {0.015f, 0.345f},  {0.0075f, 0.33f},
        {0.0075f, 0.2f},  {-0.0075f, 0.2f},  {-0.0075f, 0.33f}, {-0.015f, 0.345f}, {-0.0225f, 0.33f}, {-0.0225f, 0.2f},
        {-0.0375f, 0.2f}, {-0.0375f, 0.33f}, {-0.045f, 0.345f}, {-0.0525f, 0.33f}, {-0.0525f, 0.18f}, {-0.03f, 0.13f},
        {-0.018f, 0.06f}, {-0.035f, -0.1f},
    };
    outline.insert(outline.end(), rest.begin(), rest.end());
    Mesh fork = SmoothNormals(Painted(Extrude(outline, -0.012f, 0.012f), kSteel), 40.0f);
    return {"Fork", {Single("Fork", std::move(fork), Surface("steel", kWhite, 1.0f, 0.28f))}};
}

Model LightBulb() {
    const Colour glass{1.0f, 0.98f, 0.8f, 1};
    std::vector<ProfilePoint> bulb = {{0.085f, -0.12f, glass}, {0.09f, -0.095f, glass}};
    Arc(bulb, {0, 0.06f}, 0.22f, -kPi * 0.22f, kPi * 0.5f, 20, glass);
    bulb.back().radius = 0;
    const Colour thread{0.66f, 0.66f, 0.7f, 1};
    const Colour insulator{0.12f, 0.12f, 0.12f, 1};
    const Colour contact{0.8f, 0.65f, 0.3f, 1};
    std::vector<ProfilePoint> base = {{0, -0.3f, contact},
                                      {0.02f, -0.3f, contact},
                                      {0.02f, -0.3f, insulator},
                                      {0.045f, -0.28f, insulator},
                                      {0.045f, -0.28f, thread}};
    for (int i = 0; i < 7; ++i) {
        const float y = -0.26f + 0.02f * static_cast<float>(i);
        base.push_back({0.082f, y, thread});
        base.push_back({0.09f, y + 0.01f, thread});
    }
    base.push_back({0.088f, -0.11f, thread});
    base.push_back({0.0f, -0.11f, thread});
    const Colour wire{0.45f, 0.35f, 0.25f, 1};
    Mesh filament = Merge({
        Blob({0, 0.06f, 0}, {0.045f, 0.008f, 0.008f}, wire),
        Blob({0.04f, -0.02f, 0}, {0.004f, 0.08f, 0.004f}, wire),
        Blob({-0.04f, -0.02f, 0}, {0.004f, 0.08f, 0.004f}, wire),
    });
    return {"LightBulb",
            {
                Single("Base", Lathe(base, 40), Surface("metal", kWhite, 0.8f, 0.35f)),
                Single("Filament", std::move(filament), Surface("filament", kWhite, 0.6f, 0.4f)),
                Single("Glass", Lathe(bulb, 40), Surface("glass", {1, 1, 1, 0.5f}, 0.0f, 0.05f, {}, true)),
            }};
}

Model SodaCan() {
    const std::vector<ProfilePoint> profile = {
        {0, -0.2f, kAluminium},       {0.1f, -0.215f, kAluminium},   {0.125f, -0.23f, kAluminium},
        {0.14f, -0.23f, kAluminium},  {0.155f, -0.217f, kAluminium}, {0.16f, -0.19f, kAluminium},
        {0.16f, -0.19f, kCanRed},     {0.16f, 0.01f, kCanRed},       {0.16f, 0.01f, kWhite},
        {0.16f, 0.09f, kWhite},       {0.16f, 0.09f, kCanRed},       {0.16f, 0.17f, kCanRed},
        {0.16f, 0.17f, kAluminium},   {0.14f, 0.212f, kAluminium},   {0.135f, 0.226f, kAluminium},
        {0.128f, 0.232f, kAluminium}, {0.121f, 0.226f, kAluminium},  {0.118f, 0.215f, kAluminium},
        {0, 0.215f, kAluminium},
    };
    // Wrapped by height, so a printed label would sit straight on the body.
    Mesh body = SmoothNormals(Lathe(profile, 48), 50.0f);
    ProjectCylindrical(body);
    Mesh can = Merge({
        std::move(body),
        Painted(Placed(RoundedBox({0.05f, 0.008f, 0.085f}, 0.004f, 2), At({0, 0.219f, 0.03f})), kAluminium),
        Painted(Placed(RoundedBox({0.03f, 0.004f, 0.012f}, 0.002f, 1), At({0, 0.217f, -0.06f})),
                {0.2f, 0.2f, 0.22f, 1}),
    });
    return {"SodaCan", {Single("Can", std::move(can), Surface("aluminium", kWhite, 0.55f, 0.3f))}};
}

Model Marshmallow() {
    const Colour puff{1.0f, 0.95f, 0.96f, 1};
    std::vector<ProfilePoint> profile = {{0, -0.16f, puff}};
    Arc(profile, {0.135f, -0.115f}, 0.045f, -kPi * 0.5f, 0.0f, 5, puff);
    profile.push_back({0.185f, 0.0f, puff});
    Arc(profile, {0.135f, 0.115f}, 0.045f, 0.0f, kPi * 0.5f, 5, puff);
    profile.push_back({0, 0.16f, puff});
    std::vector<Mesh> parts = {SmoothNormals(Lathe(profile, 48), 60.0f)};
    // A pink swirl on top, dabbed on as a spiral of flat drops.
    for (int i = 0; i < 48; ++i) {
        const float t = static_cast<float>(i) / 47.0f;
        const float radius = 0.015f + 0.1f * t;
        const float angle = 3.5f * kPi * t;
        parts.push_back(Blob({radius * std::cos(angle), 0.158f, radius * std::sin(angle)}, {0.018f, 0.005f, 0.018f},
                             {1.0f, 0.72f, 0.82f, 1}));
    }
    return {"Marshmallow", {Single("Marshmallow", Merge(parts), Surface("sugar", kWhite, 0.0f, 0.9f))}};
}

Model Smartphone() {
    const Colour dark{0.1f, 0.1f, 0.12f, 1};
    Mesh body = Merge({
        Painted(RoundedBox({0.34f, 0.05f, 0.62f}, 0.022f, 4), dark),
        Painted(Placed(RoundedBox({0.1f, 0.012f, 0.1f}, 0.005f, 2), At({-0.09f, -0.027f, 0.22f})), dark),
        Ball({-0.11f, -0.033f, 0.24f}, 0.018f, {0.02f, 0.02f, 0.03f, 1}),
        Ball({-0.07f, -0.033f, 0.2f}, 0.018f, {0.02f, 0.02f, 0.03f, 1}),
        Painted(Placed(RoundedBox({0.008f, 0.016f, 0.08f}, 0.003f, 1), At({0.171f, 0, 0.12f})), {0.2f, 0.2f, 0.22f, 1}),
        Ball({0, 0.026f, 0.285f}, 0.008f, {0.02f, 0.02f, 0.03f, 1}),
    });
    // The screen's picture spans its face.
    Mesh screen = Placed(RoundedBox({0.3f, 0.004f, 0.54f}, 0.0019f, 1), At({0, 0.024f, -0.01f}));
    ProjectPlanarY(screen);
    return {"Smartphone",
            {
                Single("Case", std::move(body), Surface("case", kWhite, 0.3f, 0.4f)),
                Single("Screen", std::move(screen), Surface("screen", {0.15f, 0.2f, 0.3f, 1}, 0.0f, 0.08f)),
            }};
}

Model Firecracker() {
    std::vector<ProfilePoint> profile = {{0, -0.29f, kBandGold}};
    Arc(profile, {0.11f, -0.28f}, 0.01f, -kPi * 0.5f, 0.0f, 2, kBandGold);
    const std::vector<ProfilePoint> body = {
        {0.12f, -0.24f, kBandGold}, {0.12f, -0.24f, kPaperRed}, {0.12f, 0.07f, kPaperRed}, {0.12f, 0.07f, kBandGold},
        {0.12f, 0.13f, kBandGold},  {0.12f, 0.13f, kPaperRed},  {0.12f, 0.24f, kPaperRed}, {0.12f, 0.24f, kBandGold},
    };
    profile.insert(profile.end(), body.begin(), body.end());
    Arc(profile, {0.11f, 0.28f}, 0.01f, 0.0f, kPi * 0.5f, 2, kBandGold);
    profile.push_back({0, 0.29f, kBandGold});
    const Colour cord{0.3f, 0.25f, 0.2f, 1};
    const std::vector<ProfilePoint> fuse = {{0, 0, cord},
                                            {0.012f, 0.0f, cord},
                                            {0.01f, 0.1f, cord},
                                            {0.01f, 0.1f, {0.1f, 0.08f, 0.06f, 1}},
                                            {0.006f, 0.13f, {0.1f, 0.08f, 0.06f, 1}},
                                            {0, 0.13f, {0.1f, 0.08f, 0.06f, 1}}};
    Mesh cracker = Merge({
        SmoothNormals(Lathe(profile, 40), 50.0f),
        Placed(Lathe(fuse, 12), At({0, 0.28f, 0}, AxisAngle({0, 0, 1}, 14))),
    });
    return {"Firecracker", {Single("Firecracker", std::move(cracker), Surface("paper", kWhite, 0.0f, 0.8f))}};
}

Model PlasmaGrapes() {
    struct Grape {
        Vec3 centre;
        float radius;
        float shade;
    };
    const Grape grapes[] = {
        {{0, 0, 0}, 0.16f, 1.0f},
        {{0.2f, 0.04f, 0.06f}, 0.15f, 0.9f},
        {{0.06f, 0.06f, 0.22f}, 0.15f, 1.1f},
        {{-0.17f, 0.02f, 0.08f}, 0.12f, 0.95f},
        {{0.12f, 0.17f, 0.1f}, 0.11f, 1.05f},
        {{-0.05f, 0.16f, -0.1f}, 0.11f, 0.9f},
        {{0.1f, -0.02f, -0.17f}, 0.12f, 1.0f},
    };
    std::vector<Mesh> parts;
    for (const Grape& grape : grapes) {
        parts.push_back(
            Ball(grape.centre, grape.radius, {0.5f * grape.shade, 0.15f * grape.shade, 0.7f * grape.shade, 1}));
    }
    const Colour green{0.3f, 0.5f, 0.2f, 1};
    Mesh stem = Merge({
        Painted(Placed(Lathe({{0, 0}, {0.022f, 0}, {0.016f, 0.16f}, {0, 0.16f}}, 12),
                       At({0.04f, 0.14f, 0.04f}, AxisAngle({1, 0, 1}, 20))),
                green),
        Blob({0.14f, 0.28f, 0.06f}, {0.08f, 0.01f, 0.04f}, green, AxisAngle({0, 1, 0}, 30)),
    });
    return {"PlasmaGrapes",
            {
                Single("Grapes", Merge(parts), Surface("grape", kWhite, 0.0f, 0.22f, {0.22f, 0.04f, 0.32f})),
                Single("Stem", std::move(stem), Surface("stem", kWhite, 0.0f, 0.7f)),
            }};
}

// A flat, wobbly-edged spill lying on y = 0.
Mesh Puddle(float radius, float thickness, const Colour& colour) {
    std::vector<ProfilePoint> profile = {{0, 0, colour}, {radius * 0.92f, 0, colour}};
    Arc(profile, {radius * 0.92f, thickness * 0.5f}, thickness * 0.5f, -kPi * 0.5f, kPi * 0.5f, 4, colour);
    profile.push_back({0, thickness, colour});
    Mesh puddle = Lathe(profile, 48);
    for (Vertex& vertex : puddle.vertices) {
        const float angle = std::atan2(vertex.position.x, vertex.position.z);
        const float wobble = 1.0f + 0.08f * std::sin(3.0f * angle) + 0.05f * std::sin(5.0f * angle + 1.0f);
        vertex.position.x *= wobble;
        vertex.position.z *= wobble;
    }
    return SmoothNormals(puddle, 60.0f);
}

// The red bag centred at height y with its two white stripes, front and back.
std::vector<Mesh> PopcornBag(Vec3 size, float radius, float y) {
    const Colour red{0.92f, 0.15f, 0.15f, 1};
    std::vector<Mesh> parts = {Painted(Placed(RoundedBox(size, radius, 4), At({0, y, 0})), red)};
    for (const float x : {-0.12f, 0.12f}) {
        for (const float z : {-1.0f, 1.0f}) {
            parts.push_back(Painted(Placed(RoundedBox({0.07f, size.y - 2 * radius, 0.01f}, 0.004f, 1),
                                           At({x, y, z * (size.z * 0.5f - 0.002f)})),
                                    kWhite));
        }
    }
    return parts;
}

// A popped kernel: a few lumps of white fluff around a golden heart.
Mesh Kernel(Vec3 centre, float size, int seed) {
    const Colour fluff{1.0f, 0.97f, 0.88f, 1};
    std::vector<Mesh> lumps = {Ball(centre, size * 0.45f, {0.95f, 0.8f, 0.4f, 1})};
    for (int i = 0; i < 4; ++i) {
        const float angle = static_cast<float>(seed) * 1.7f + static_cast<float>(i) * kPi * 0.5f;
        const float tilt = i % 2 == 0 ? 0.5f : -0.3f;
        lumps.push_back(Ball({centre.x + size * 0.5f * std::cos(angle), centre.y + size * 0.4f * tilt,
                              centre.z + size * 0.5f * std::sin(angle)},
                             size * 0.55f, fluff));
    }
    return Merge(lumps);
}

Model Popcorn() {
    std::vector<Mesh> parts = PopcornBag({0.45f, 0.5f, 0.22f}, 0.03f, -0.025f);
    parts.push_back(
        Painted(Placed(RoundedBox({0.43f, 0.05f, 0.08f}, 0.015f, 2), At({0, 0.25f, 0})), {0.92f, 0.15f, 0.15f, 1}));
    return {"Popcorn", {Single("Bag", Merge(parts), Surface("paper", kWhite, 0.0f, 0.75f))}};
}

Model PopcornPopped() {
    // The bag puffed out and burst open at the top, popcorn heaped out of it.
    std::vector<Mesh> bag = PopcornBag({0.5f, 0.42f, 0.3f}, 0.1f, -0.06f);
    std::vector<Mesh> corn;
    const Vec3 heap[] = {{0, 0.2f, 0},
                         {-0.12f, 0.18f, 0.04f},
                         {0.12f, 0.19f, -0.03f},
                         {0.05f, 0.26f, 0.05f},
                         {-0.06f, 0.27f, -0.04f},
                         {0.16f, 0.16f, 0.08f},
                         {-0.17f, 0.16f, -0.06f},
                         {0.0f, 0.31f, 0.0f}};
    for (std::size_t i = 0; i < std::size(heap); ++i) corn.push_back(Kernel(heap[i], 0.07f, static_cast<int>(i)));
    return {"PopcornPopped",
            {
                Single("Bag", Merge(bag), Surface("paper", kWhite, 0.0f, 0.75f)),
                Single("Popcorn", Merge(corn), Surface("popcorn", kWhite, 0.0f, 0.85f)),
            }};
}

Model IceCubeMelted() {
    return {"IceCubeMelted",
            {
                Single("Puddle", Placed(Puddle(0.3f, 0.014f, kWhite), At({0, -0.2f, 0})),
                       Surface("water", {0.6f, 0.85f, 1.0f, 0.6f}, 0.0f, 0.05f, {}, true)),
                Single("Sliver", Placed(RoundedBox({0.2f, 0.16f, 0.2f}, 0.06f, 4), At({0.02f, -0.11f, -0.01f})),
                       Surface("ice", {0.72f, 0.9f, 1.0f, 0.72f}, 0.0f, 0.08f, {}, true)),
            }};
}

Model EggCracked() {
    // Each half is a cup of shell, open towards the side it fell to.
    const Colour shell{0.98f, 0.95f, 0.88f, 1};
    std::vector<ProfilePoint> cup;
    Arc(cup, {0, 0}, 0.15f, -kPi * 0.5f, 0.0f, 10, shell);
    cup.front().radius = 0;
    cup.push_back(cup.back());
    Arc(cup, {0, 0}, 0.14f, 0.0f, -kPi * 0.5f, 10, {0.95f, 0.92f, 0.85f, 1});
    cup.back().radius = 0;
    const Mesh half = Lathe(cup, 32);
    Placement left = At({-0.15f, -0.06f, 0}, AxisAngle({0, 0, 1}, 40));
    left.scale = {1, 0.7f, 1};
    Placement right = At({0.15f, -0.06f, 0}, AxisAngle({0, 0, 1}, -40));
    right.scale = {1, 0.7f, 1};
    Mesh spill = Merge({
        Placed(Puddle(0.24f, 0.012f, {1, 1, 0.97f, 1}), At({0, -0.18f, 0})),
        Blob({0, -0.15f, 0}, {0.1f, 0.045f, 0.1f}, {1, 0.72f, 0.1f, 1}),
    });
    return {"EggCracked",
            {
                Single("Shell", Merge({Placed(half, left), Placed(half, right)}), Surface("shell", kWhite, 0.0f, 0.7f)),
                Single("Spill", std::move(spill), Surface("egg", kWhite, 0.0f, 0.25f)),
            }};
}

Model MarshmallowCharred() {
    // Swollen to half again its size, toasted brown up the sides and burnt black on top.
    const Colour tan{0.95f, 0.85f, 0.7f, 1};
    const Colour toast{0.8f, 0.5f, 0.22f, 1};
    const Colour burnt{0.22f, 0.13f, 0.08f, 1};
    std::vector<ProfilePoint> profile = {{0, -0.2f, tan}};
    Arc(profile, {0.19f, -0.14f}, 0.06f, -kPi * 0.5f, 0.0f, 5, tan);
    profile.push_back({0.26f, 0.0f, toast});
    Arc(profile, {0.19f, 0.13f}, 0.07f, 0.0f, kPi * 0.5f, 6, toast);
    for (std::size_t i = profile.size() - 4; i < profile.size(); ++i) profile[i].colour = burnt;
    profile.push_back({0, 0.2f, burnt});
    return {"MarshmallowCharred",
            {Single("Marshmallow", SmoothNormals(Lathe(profile, 48), 60.0f), Surface("sugar", kWhite, 0.0f, 0.85f))}};
}

}  // namespace

std::vector<Model> AllModels() {
    // The raw looks first, then the cooked ones.
    std::vector<Model> all = {RubberDuck(), Coin(),        IceCube(),    Egg(),         Fork(),         LightBulb(),
                              SodaCan(),    Marshmallow(), Smartphone(), Firecracker(), PlasmaGrapes(), Popcorn()};
    for (Model (*cooked)() : {IceCubeMelted, EggCracked, MarshmallowCharred, PopcornPopped}) all.push_back(cooked());
    for (Model& oven : OvenModels()) all.push_back(std::move(oven));
    return all;
}

}  // namespace models
