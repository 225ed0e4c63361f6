#include "Models.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "OvenModels.h"
#include "SetModels.h"
#include "Shapes.h"

namespace models {

namespace {

const Colour kDuckYellow{1.0f, 0.86f, 0.15f, 1};
const Colour kWingYellow{1.0f, 0.76f, 0.1f, 1};
const Colour kBeakOrange{1.0f, 0.5f, 0.1f, 1};
const Colour kEyeBlack{0.05f, 0.05f, 0.05f, 1};
const Colour kGold{1.0f, 0.8f, 0.15f, 1};
const Colour kSteel{0.8f, 0.82f, 0.86f, 1};
const Colour kAluminium{0.85f, 0.85f, 0.88f, 1};
const Colour kPaperRed{0.8f, 0.05f, 0.05f, 1};
const Colour kBandGold{1.0f, 0.85f, 0.2f, 1};

Mesh Blob(Vec3 centre, Vec3 halfAxes, const Colour& colour, std::array<float, 4> rotation = {0, 0, 0, 1}) {
    // Small parts need fewer facets to look round.
    const float size = std::max({halfAxes.x, halfAxes.y, halfAxes.z});
    const int segments = size > 0.08f ? 32 : size > 0.05f ? 20 : 12;
    return Painted(Placed(Ellipsoid(halfAxes, segments, segments / 2 + 2), At(centre, rotation)), colour);
}

Mesh Ball(Vec3 centre, float radius, const Colour& colour) { return Blob(centre, {radius, radius, radius}, colour); }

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

// Strokes of the few capital letters the labels spell, in a unit box (x right, y down).
std::vector<std::vector<Vec2>> LetterStrokes(char letter) {
    switch (letter) {
        case 'A':
            return {{{0, 1}, {0.5f, 0}, {1, 1}}, {{0.22f, 0.62f}, {0.78f, 0.62f}}};
        case 'B':
            return {{{0, 0}, {0, 1}, {0.72f, 1}, {1, 0.76f}, {0.72f, 0.5f}, {0, 0.5f}},
                    {{0, 0}, {0.66f, 0}, {0.9f, 0.24f}, {0.66f, 0.5f}}};
        case 'F':
            return {{{0, 1}, {0, 0}, {1, 0}}, {{0, 0.48f}, {0.75f, 0.48f}}};
        case 'G':
            return {{{1, 0.18f},
                     {0.78f, 0},
                     {0.22f, 0},
                     {0, 0.25f},
                     {0, 0.75f},
                     {0.22f, 1},
                     {0.78f, 1},
                     {1, 0.75f},
                     {1, 0.55f},
                     {0.55f, 0.55f}}};
        case 'I':
            return {{{0.5f, 0}, {0.5f, 1}}};
        case 'N':
            return {{{0, 1}, {0, 0}, {1, 1}, {1, 0}}};
        case 'O':
            return {{{0.25f, 0},
                     {0.75f, 0},
                     {1, 0.25f},
                     {1, 0.75f},
                     {0.75f, 1},
                     {0.25f, 1},
                     {0, 0.75f},
                     {0, 0.25f},
                     {0.25f, 0}}};
        case 'P':
            return {{{0, 1}, {0, 0}, {0.7f, 0}, {1, 0.25f}, {0.7f, 0.5f}, {0, 0.5f}}};
        case 'Z':
            return {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
        case '!':
            return {{{0.5f, 0}, {0.5f, 0.62f}}, {{0.5f, 0.93f}, {0.5f, 0.96f}}};
        default:
            return {};
    }
}

// A word in stroked capitals from its top left corner, each letter `height` tall and 0.62 as wide. Wrapped pictures
// have their rows from the bottom of the item up: there the word is written upside down, so that it reads upright on
// the item.
void Write(paint::Picture& picture, const char* word, float left, float top, float height, float stroke,
           paint::Rgba colour, bool rowsUp = false) {
    const float width = height * 0.62f;
    for (const char* letter = word; *letter != '\0'; ++letter) {
        const float x0 = left + static_cast<float>(letter - word) * (width + height * 0.3f);
        for (const std::vector<Vec2>& line : LetterStrokes(*letter)) {
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                const float y0 = rowsUp ? 1.0f - line[i].y : line[i].y;
                const float y1 = rowsUp ? 1.0f - line[i + 1].y : line[i + 1].y;
                picture.Fill(paint::Segment(x0 + line[i].x * width, top + y0 * height, x0 + line[i + 1].x * width,
                                            top + y1 * height, stroke),
                             colour);
            }
        }
    }
}

paint::Rgba Paint(const Colour& colour) { return {colour[0], colour[1], colour[2], colour[3]}; }

// Tears a lathe's top open: everything above `from` up to the rim at `rim` is pulled down into sharp uneven teeth
// (`depth` at their deepest), and everything above `flareFrom` curls outwards.
void Tear(Mesh& mesh, float from, float rim, float depth, float flareFrom, float flare, int teeth) {
    for (Vertex& vertex : mesh.vertices) {
        const float angle = std::atan2(vertex.position.x, vertex.position.z) + kPi;
        const float radius = std::hypot(vertex.position.x, vertex.position.z);
        if (vertex.position.y > from) {
            const float turn = static_cast<float>(teeth) * angle / (2.0f * kPi);
            const float tooth = std::fabs(2.0f * (turn - std::floor(turn)) - 1.0f);
            const float uneven = 0.6f + 0.4f * std::sin(3.0f * angle + 1.0f);
            vertex.position.y -= depth * tooth * uneven * (vertex.position.y - from) / (rim - from);
        }
        if (vertex.position.y > flareFrom && radius > 0) {
            const float over = vertex.position.y - flareFrom;
            const float scale = 1.0f + flare * over * over / (radius * radius);
            vertex.position.x *= scale;
            vertex.position.z *= scale;
        }
    }
}

// The duck's body, tail, head, wings, bill and eyes: one shape for the rubber duck and the golden one.
Mesh DuckShape(const Colour& body, const Colour& wing, const Colour& bill, const Colour& eye, const Colour& shine) {
    const float eyeX = 0.075f;
    return Merge({
        // A round belly with a flat seat, so it floats upright.
        Blob({0, -0.03f, -0.02f}, {0.22f, 0.165f, 0.27f}, body),
        // The tail sweeps up and back to a point.
        Blob({0, 0.07f, -0.22f}, {0.1f, 0.065f, 0.12f}, body, AxisAngle({1, 0, 0}, 40)),
        Blob({0, 0.13f, -0.285f}, {0.045f, 0.04f, 0.06f}, body, AxisAngle({1, 0, 0}, 55)),
        // The chest rises into a neck under a big round head set forward.
        Blob({0, 0.07f, 0.12f}, {0.13f, 0.12f, 0.12f}, body),
        Blob({0, 0.22f, 0.12f}, {0.135f, 0.13f, 0.13f}, body),
        // Wings folded along the sides, their tips raised.
        Blob({0.195f, 0.01f, -0.05f}, {0.045f, 0.085f, 0.16f}, wing, AxisAngle({1, 0.4f, 0}, 18)),
        Blob({-0.195f, 0.01f, -0.05f}, {0.045f, 0.085f, 0.16f}, wing, AxisAngle({1, -0.4f, 0}, 18)),
        // A broad flat bill, the upper half longer than the lower.
        Blob({0, 0.195f, 0.255f}, {0.075f, 0.026f, 0.095f}, bill, AxisAngle({1, 0, 0}, 6)),
        Blob({0, 0.17f, 0.24f}, {0.058f, 0.018f, 0.07f}, bill),
        Ball({eyeX, 0.265f, 0.225f}, 0.034f, kWhite),
        Ball({-eyeX, 0.265f, 0.225f}, 0.034f, kWhite),
        Ball({eyeX + 0.006f, 0.268f, 0.248f}, 0.021f, eye),
        Ball({-eyeX - 0.006f, 0.268f, 0.248f}, 0.021f, eye),
        Ball({eyeX + 0.01f, 0.278f, 0.264f}, 0.007f, shine),
        Ball({-eyeX - 0.002f, 0.278f, 0.264f}, 0.007f, shine),
    });
}

Model RubberDuck() {
    return {"RubberDuck",
            {Single("Duck", DuckShape(kDuckYellow, kWingYellow, kBeakOrange, kEyeBlack, kWhite),
                    Surface("rubber", kWhite, 0.0f, 0.45f))}};
}

Model GoldenDuck() {
    // The duck cast in gold, with a little red-jewelled crown on its head.
    const Colour gold{1.0f, 0.82f, 0.3f, 1};
    const Colour deep{0.95f, 0.7f, 0.2f, 1};
    std::vector<Mesh> crown = {Painted(
        Lathe({{0.0f, 0.0f}, {0.07f, 0.0f}, {0.08f, 0.05f}, {0.07f, 0.05f}, {0.06f, 0.012f}, {0, 0.012f}}, 24), gold)};
    for (int i = 0; i < 5; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / 5.0f;
        crown.push_back(Ball({0.075f * std::sin(angle), 0.065f, 0.075f * std::cos(angle)}, 0.014f, gold));
    }
    Mesh jewel = Ball({0, 0.03f, 0.078f}, 0.018f, {0.9f, 0.1f, 0.2f, 1});
    Mesh onHead = Placed(Merge(crown), At({0, 0.335f, 0.11f}));
    return {"GoldenDuck",
            {
                Single("Duck",
                       Merge({DuckShape(gold, deep, {1.0f, 0.6f, 0.2f, 1}, {0.15f, 0.08f, 0.02f, 1}, kWhite), onHead}),
                       Surface("gold", kWhite, 0.6f, 0.25f, {0.16f, 0.11f, 0.0f})),
                Single("Jewel", Placed(jewel, At({0, 0.335f, 0.11f})),
                       Surface("ruby", kWhite, 0.2f, 0.1f, {0.2f, 0.0f, 0.04f})),
            }};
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

// A repeatable scatter of points in 0..1, so the same speckles come out every time.
std::vector<Vec2> Scatter(int count, unsigned seed) {
    std::vector<Vec2> points;
    unsigned state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        const float x = next();
        points.push_back({x, next()});
    }
    return points;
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
    // Freckled like a farm egg: fine brown speckles, a few larger.
    paint::Picture speckles(256, 128);
    for (const Vec2& at : Scatter(260, 7u)) {
        const float size = 0.5f + 1.1f * std::fmod(at.x * 37.0f, 1.0f) * std::fmod(at.y * 23.0f, 1.0f);
        speckles.Fill(paint::Circle(at.x * 256.0f, 10.0f + at.y * 108.0f, size), {0.78f, 0.6f, 0.45f, 0.6f});
    }
    Material shell = Surface("shell", kWhite, 0.0f, 0.7f);
    shell.baseTexture = std::move(speckles);
    return {"Egg", {Single("Shell", Lathe(profile, 40), std::move(shell))}};
}

// The fork's outline in the x-z plane: the handle's round end at -z, the tines towards +z.
std::vector<Vec2> ForkOutline() {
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
    return outline;
}

Model Fork() {
    Mesh fork = SmoothNormals(Painted(Extrude(ForkOutline(), -0.012f, 0.012f), kSteel), 40.0f);
    return {"Fork", {Single("Fork", std::move(fork), Surface("steel", kWhite, 1.0f, 0.28f))}};
}

Model ForkHot() {
    // Arcing has heated the tines red-hot; the neck behind them shows the straw and blue of tempered steel, the handle
    // stays grey.
    Mesh fork = SmoothNormals(Extrude(ForkOutline(), -0.012f, 0.012f), 40.0f);
    Mesh tines;
    Mesh rest;
    const Colour straw{0.85f, 0.7f, 0.4f, 1};
    const Colour blue{0.35f, 0.42f, 0.75f, 1};
    for (Vertex& vertex : fork.vertices) {
        const float z = vertex.position.z;
        const float t = std::clamp((z + 0.05f) / 0.15f, 0.0f, 1.0f);
        const Colour& warm = t > 0.5f ? straw : blue;
        const float mix = t > 0.5f ? (t - 0.5f) * 2.0f : t * 2.0f;
        const Colour& from = t > 0.5f ? blue : kSteel;
        vertex.colour = {from[0] + (warm[0] - from[0]) * mix, from[1] + (warm[1] - from[1]) * mix,
                         from[2] + (warm[2] - from[2]) * mix, 1};
    }
    // The glowing part is its own piece, so it can shine without lighting.
    for (std::size_t t = 0; t + 2 < fork.indices.size(); t += 3) {
        float z = 0;
        for (std::size_t k = 0; k < 3; ++k) z += fork.vertices[fork.indices[t + k]].position.z / 3.0f;
        Mesh& into = z > 0.17f ? tines : rest;
        for (std::size_t k = 0; k < 3; ++k) {
            Vertex vertex = fork.vertices[fork.indices[t + k]];
            if (&into == &tines) {
                const float heat = std::clamp((vertex.position.z - 0.17f) / 0.12f, 0.0f, 1.0f);
                vertex.colour = {1.0f, 0.35f + 0.45f * heat, 0.1f + 0.25f * heat, 1};
            }
            into.indices.push_back(static_cast<std::uint32_t>(into.vertices.size()));
            into.vertices.push_back(vertex);
        }
    }
    return {"ForkHot",
            {
                Single("Fork", SmoothNormals(rest, 40.0f), Surface("steel", kWhite, 1.0f, 0.3f)),
                Single("Tines", SmoothNormals(tines, 40.0f),
                       Surface("red-hot steel", kWhite, 0.3f, 0.4f, {0.85f, 0.25f, 0.05f})),
            }};
}

// The screw base and its contact, from the tip up to where the glass starts.
Mesh BulbBase() {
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
    return Lathe(base, 40);
}

// The filament: a coil strung between two lead wires.
Mesh Filament(const Colour& colour) {
    std::vector<Mesh> parts = {
        Blob({0.04f, -0.02f, 0}, {0.004f, 0.08f, 0.004f}, colour),
        Blob({-0.04f, -0.02f, 0}, {0.004f, 0.08f, 0.004f}, colour),
    };
    for (int i = 0; i < 7; ++i) {
        const float x = -0.036f + 0.012f * static_cast<float>(i);
        parts.push_back(Ball({x, 0.06f, 0}, 0.008f, colour));
    }
    return Merge(parts);
}

// The bulb's glass, from the neck over the dome to the top.
std::vector<ProfilePoint> BulbGlass(const Colour& colour, float grow) {
    std::vector<ProfilePoint> bulb = {{0.085f + grow, -0.12f, colour}, {0.09f + grow, -0.095f, colour}};
    Arc(bulb, {0, 0.06f}, 0.22f + grow, -kPi * 0.22f, kPi * 0.5f, 20, colour);
    bulb.back().radius = 0;
    return bulb;
}

Model LightBulb() {
    const std::vector<ProfilePoint> bulb = BulbGlass({1.0f, 0.98f, 0.8f, 1}, 0.0f);
    return {"LightBulb",
            {
                Single("Base", BulbBase(), Surface("metal", kWhite, 0.8f, 0.35f)),
                Single("Filament", Filament({0.45f, 0.35f, 0.25f, 1}), Surface("filament", kWhite, 0.6f, 0.4f)),
                Single("Glass", Lathe(bulb, 40), Surface("glass", {1, 1, 1, 0.5f}, 0.0f, 0.05f, {}, true)),
            }};
}

Model LightBulbLit() {
    // Drawn over the bulb while its light is on: the frosted glass aglow, warm white.
    return {"LightBulbLit",
            {Single("Glass", SmoothNormals(Lathe(BulbGlass({1.0f, 0.95f, 0.75f, 1}, 0.002f), 40), 60.0f),
                    Surface("lit glass", kWhite, 0.0f, 0.5f, {0.75f, 0.62f, 0.3f}))}};
}

Model LightBulbBroken() {
    // The glass burst away: a jagged ring of it left on the base, sooty inside, the coil snapped and burnt black.
    const Colour glass{0.95f, 0.92f, 0.78f, 1};
    const Colour soot{0.3f, 0.27f, 0.22f, 1};
    std::vector<ProfilePoint> stump = {{0.085f, -0.12f, glass}, {0.09f, -0.095f, glass}, {0.13f, -0.04f, glass},
                                       {0.15f, 0.0f, glass},    {0.15f, 0.0f, soot},     {0.143f, 0.0f, soot},
                                       {0.123f, -0.04f, soot},  {0.083f, -0.095f, soot}, {0.0f, -0.11f, soot}};
    Mesh shell = Lathe(stump, 40);
    Tear(shell, -0.06f, 0.0f, 0.06f, 1.0f, 0.0f, 7);
    const Colour burnt{0.08f, 0.07f, 0.06f, 1};
    Mesh wires = Merge({
        Blob({0.04f, -0.05f, 0}, {0.004f, 0.05f, 0.004f}, burnt),
        Blob({-0.035f, -0.06f, 0.01f}, {0.004f, 0.04f, 0.004f}, burnt, AxisAngle({0, 0, 1}, 25)),
        Blob({0.025f, 0.0f, 0}, {0.02f, 0.006f, 0.006f}, burnt, AxisAngle({0, 0, 1}, -30)),
    });
    return {"LightBulbBroken",
            {
                Single("Base", BulbBase(), Surface("metal", {0.7f, 0.68f, 0.65f, 1}, 0.8f, 0.5f)),
                Single("Wires", std::move(wires), Surface("burnt wire", kWhite, 0.3f, 0.8f)),
                Single("Glass", SmoothNormals(shell, 50.0f), Surface("glass", {1, 1, 1, 0.6f}, 0.0f, 0.05f, {}, true)),
            }};
}

// The can's outline from the middle of its base up to the middle of its lid; the label's part is white, for its picture
// to colour.
std::vector<ProfilePoint> CanProfile() {
    return {
        {0, -0.2f, kAluminium},       {0.1f, -0.215f, kAluminium},   {0.125f, -0.23f, kAluminium},
        {0.14f, -0.23f, kAluminium},  {0.155f, -0.217f, kAluminium}, {0.16f, -0.19f, kAluminium},
        {0.16f, -0.19f, kWhite},      {0.16f, 0.17f, kWhite},        {0.16f, 0.17f, kAluminium},
        {0.14f, 0.212f, kAluminium},  {0.135f, 0.226f, kAluminium},  {0.128f, 0.232f, kAluminium},
        {0.121f, 0.226f, kAluminium}, {0.118f, 0.215f, kAluminium},  {0, 0.215f, kAluminium},
    };
}

// The label wrapped once around the can (rows from the bottom of the can): red, a white wave with the brand on it in
// red, bubbles rising. Outside the label it is white, leaving the metal be.
paint::Picture CanLabel() {
    const float width = 256.0f;
    const float height = 128.0f;
    paint::Picture label(256, 128);
    // v runs from the can's lowest point (0) to its highest (1); the label spans 0.087 to 0.866.
    const float bottom = 0.087f * height;
    const float top = 0.866f * height;
    const paint::Rgba red{0.86f, 0.08f, 0.12f, 1};
    label.Fill(paint::RoundedBox(width * 0.5f, (bottom + top) * 0.5f, width, (top - bottom) * 0.5f, 0.0f), red, 0.5f);
    std::vector<std::pair<float, float>> wave;
    for (int i = 0; i <= 32; ++i) {
        const float x = width * static_cast<float>(i) / 32.0f;
        wave.push_back({x, height * 0.44f + 6.0f * std::sin(x / width * 4.0f * kPi)});
    }
    for (int i = 32; i >= 0; --i) {
        const float x = width * static_cast<float>(i) / 32.0f;
        wave.push_back({x, height * 0.62f + 6.0f * std::sin(x / width * 4.0f * kPi + 1.0f)});
    }
    label.Fill(paint::Polygon(wave), {1, 1, 1, 1});
    // The brand twice round, so one faces whoever looks. The brand on both faces, the back one wrapped over the seam.
    for (const float x : {0.0f, width * 0.5f, width})
        Write(label, "FIZZ", x - 27.0f, height * 0.47f, 15.0f, 2.6f, red, true);
    for (const Vec2& at : Scatter(26, 3u)) {
        const float y = at.y < 0.5f ? bottom + 6.0f + at.y * 2.0f * (height * 0.4f - bottom - 6.0f)
                                    : height * 0.68f + (at.y - 0.5f) * 2.0f * (top - height * 0.68f - 5.0f);
        label.Fill(paint::Edge(paint::Circle(at.x * width, y, 1.5f + 2.5f * at.x * at.y), 1.2f), {1, 0.75f, 0.75f, 1});
    }
    return label;
}

Model SodaCan() {
    // Wrapped by height, so the printed label sits straight on the body.
    Mesh body = SmoothNormals(Lathe(CanProfile(), 48), 50.0f);
    ProjectCylindrical(body);
    Mesh tab = Merge({
        Painted(Placed(RoundedBox({0.05f, 0.008f, 0.085f}, 0.004f, 2), At({0, 0.219f, 0.03f})), kAluminium),
        Painted(Placed(RoundedBox({0.03f, 0.004f, 0.012f}, 0.002f, 1), At({0, 0.217f, -0.06f})),
                {0.2f, 0.2f, 0.22f, 1}),
    });
    Material printed = Surface("printed aluminium", kWhite, 0.55f, 0.3f);
    printed.baseTexture = CanLabel();
    return {"SodaCan",
            {
                Single("Can", std::move(body), std::move(printed)),
                Single("Tab", std::move(tab), Surface("aluminium", kWhite, 0.7f, 0.3f)),
            }};
}

Model SodaCanBurst() {
    // Blown up by its own fizz: the body bulged round, the lid gone and the rim torn into petals that curl outwards,
    // foam welling out of it. The label is scorched brown at the top.
    std::vector<ProfilePoint> profile = {
        {0, -0.2f, kAluminium},
        {0.1f, -0.215f, kAluminium},
        {0.13f, -0.232f, kAluminium},
        {0.15f, -0.228f, kAluminium},
        {0.168f, -0.205f, kAluminium},
        {0.172f, -0.19f, kAluminium},
        {0.172f, -0.19f, kWhite},
        {0.19f, -0.1f, kWhite},
        {0.196f, 0.0f, kWhite},
        {0.19f, 0.1f, kWhite},
        {0.172f, 0.17f, kWhite},
        {0.172f, 0.17f, kAluminium},
        {0.162f, 0.2f, kAluminium},
        {0.158f, 0.2f, {0.6f, 0.6f, 0.62f, 1}},
        {0.166f, 0.17f, {0.6f, 0.6f, 0.62f, 1}},
        {0.18f, 0.0f, {0.55f, 0.55f, 0.57f, 1}},
        {0.16f, -0.19f, {0.5f, 0.5f, 0.52f, 1}},
        {0.0f, -0.19f, {0.5f, 0.5f, 0.52f, 1}},
    };
    Mesh body = Lathe(profile, 48);
    Tear(body, 0.1f, 0.2f, 0.07f, 0.13f, 1.6f, 6);
    body = SmoothNormals(body, 55.0f);
    ProjectCylindrical(body);
    paint::Picture label = CanLabel();
    // Scorched at the top, where it tore.
    for (int i = 0; i < 6; ++i) {
        label.Fill(paint::Circle(static_cast<float>(i) * 48.0f + 10.0f, 112.0f, 26.0f), {0.35f, 0.18f, 0.1f, 0.55f},
                   12.0f);
    }
    Material printed = Surface("printed aluminium", kWhite, 0.5f, 0.4f);
    printed.baseTexture = std::move(label);
    const Colour foam{0.98f, 0.94f, 0.85f, 1};
    Mesh froth = Merge({
        Blob({0, 0.17f, 0}, {0.13f, 0.06f, 0.13f}, foam),
        Ball({0.06f, 0.22f, 0.03f}, 0.06f, foam),
        Ball({-0.05f, 0.21f, -0.04f}, 0.055f, foam),
        Ball({0.0f, 0.25f, -0.01f}, 0.045f, foam),
        Ball({-0.02f, 0.2f, 0.08f}, 0.04f, foam),
        // A dribble running down the front.
        Blob({0.0f, 0.12f, -0.185f}, {0.03f, 0.07f, 0.02f}, foam),
    });
    return {"SodaCanBurst",
            {
                Single("Can", std::move(body), std::move(printed)),
                Single("Foam", std::move(froth), Surface("foam", kWhite, 0.0f, 0.6f)),
            }};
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

// The phone's case: its top end, with the cameras, towards +z.
Mesh PhoneCase(const Colour& dark) {
    const Colour lens{0.02f, 0.02f, 0.03f, 1};
    return Merge({
        Painted(RoundedBox({0.34f, 0.05f, 0.62f}, 0.022f, 4), dark),
        Painted(Placed(RoundedBox({0.1f, 0.012f, 0.1f}, 0.005f, 2), At({-0.09f, -0.027f, 0.22f})), dark),
        Ball({-0.11f, -0.033f, 0.24f}, 0.018f, lens),
        Ball({-0.07f, -0.033f, 0.2f}, 0.018f, lens),
        Painted(Placed(RoundedBox({0.008f, 0.016f, 0.08f}, 0.003f, 1), At({0.171f, 0, 0.12f})), {0.2f, 0.2f, 0.22f, 1}),
        Ball({0, 0.026f, 0.285f}, 0.008f, lens),
    });
}

// The glass over the display, its picture spanning it (rows from its bottom end, at -z).
Mesh PhoneScreen(float y) {
    Mesh screen = Placed(RoundedBox({0.3f, 0.004f, 0.54f}, 0.0019f, 1), At({0, y, -0.01f}));
    ProjectPlanarY(screen);
    return screen;
}

constexpr int kScreenWidth = 96;
constexpr int kScreenHeight = 176;

// A point of the screen's picture given from its top left as the phone is held, top end up.
float ScreenY(float fromTop) { return static_cast<float>(kScreenHeight) - fromTop; }

paint::Picture ScreenOff() {
    // Dark glass with a soft sheen across one corner.
    paint::Picture picture(kScreenWidth, kScreenHeight);
    picture.Fill(paint::RoundedBox(48, 88, 60, 100, 0), {0.12f, 0.14f, 0.2f, 1});
    picture.Fill(paint::Polygon({{0, ScreenY(30)}, {0, ScreenY(70)}, {70, ScreenY(0)}, {30, ScreenY(0)}}),
                 {0.28f, 0.32f, 0.42f, 1}, 6.0f);
    return picture;
}

paint::Picture ScreenRinging() {
    // The home screen under an incoming call: a row of icons, the caller's face, answer and decline.
    paint::Picture picture(kScreenWidth, kScreenHeight);
    for (int band = 0; band < 8; ++band) {
        const float t = static_cast<float>(band) / 7.0f;
        picture.Fill(paint::RoundedBox(48, ScreenY(11.0f + 22.0f * static_cast<float>(band)), 60, 12, 0),
                     {0.2f + 0.3f * t, 0.45f - 0.15f * t, 0.95f - 0.2f * t, 1}, 8.0f);
    }
    const paint::Rgba icons[] = {{1.0f, 0.8f, 0.2f, 1},  {0.3f, 0.85f, 0.45f, 1}, {1.0f, 0.4f, 0.35f, 1},
                                 {0.4f, 0.75f, 1.0f, 1}, {0.95f, 0.55f, 0.9f, 1}, {1.0f, 0.6f, 0.2f, 1}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int index = (row * 4 + column) % 6;
            picture.Fill(paint::RoundedBox(15.0f + 22.0f * static_cast<float>(column),
                                           ScreenY(18.0f + 22.0f * static_cast<float>(row)), 8, 8, 3),
                         icons[index]);
        }
    }
    picture.Fill(paint::RoundedBox(48, ScreenY(6), 44, 3, 1.5f), {1, 1, 1, 0.8f});
    // The caller: a round smiling face.
    picture.Fill(paint::Circle(48, ScreenY(88), 20), {1.0f, 0.85f, 0.6f, 1});
    picture.Fill(paint::Circle(41, ScreenY(84), 2.6f), {0.15f, 0.1f, 0.1f, 1});
    picture.Fill(paint::Circle(55, ScreenY(84), 2.6f), {0.15f, 0.1f, 0.1f, 1});
    picture.Fill(paint::Subtract(paint::Circle(48, ScreenY(92), 9), paint::Circle(48, ScreenY(88), 9)),
                 {0.6f, 0.2f, 0.2f, 1});
    picture.Fill(paint::RoundedBox(48, ScreenY(120), 30, 4, 2), {1, 1, 1, 0.9f});
    picture.Fill(paint::Circle(24, ScreenY(152), 11), {0.2f, 0.85f, 0.35f, 1});
    picture.Fill(paint::Circle(72, ScreenY(152), 11), {0.95f, 0.25f, 0.25f, 1});
    picture.Fill(paint::Segment(19, ScreenY(150), 29, ScreenY(154), 2.0f), {1, 1, 1, 1});
    picture.Fill(paint::Segment(67, ScreenY(154), 77, ScreenY(150), 2.0f), {1, 1, 1, 1});
    return picture;
}

paint::Picture ScreenCracked() {
    // Black and dead: cracks spread from where it struck, a scorch mark, a stripe of broken pixels.
    paint::Picture picture = ScreenOff();
    picture.Fill(paint::RoundedBox(70, ScreenY(130), 3, 60, 0), {0.7f, 0.2f, 0.8f, 0.7f});
    picture.Fill(paint::Circle(30, ScreenY(55), 26), {0.25f, 0.15f, 0.08f, 0.8f}, 14.0f);
    picture.Fill(paint::Circle(30, ScreenY(55), 10), {0.05f, 0.03f, 0.02f, 1}, 6.0f);
    const Vec2 centre{38, ScreenY(70)};
    const paint::Rgba crack{0.85f, 0.9f, 0.95f, 1};
    for (int i = 0; i < 9; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * kPi / 9.0f + 0.3f;
        const float length = 40.0f + 50.0f * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
        const Vec2 bend{centre.x + 0.5f * length * std::cos(angle), centre.y + 0.5f * length * std::sin(angle)};
        const Vec2 end{centre.x + length * std::cos(angle + 0.25f), centre.y + length * std::sin(angle + 0.25f)};
        picture.Fill(paint::Segment(centre.x, centre.y, bend.x, bend.y, 1.3f), crack);
        picture.Fill(paint::Segment(bend.x, bend.y, end.x, end.y, 1.0f), crack);
    }
    for (const float radius : {9.0f, 22.0f}) {
        picture.Fill(paint::Edge(paint::Circle(centre.x, centre.y, radius), 1.6f), {0.75f, 0.8f, 0.85f, 0.9f});
    }
    return picture;
}

Model Smartphone() {
    Material glass = Surface("screen", kWhite, 0.0f, 0.08f);
    glass.baseTexture = ScreenOff();
    return {"Smartphone",
            {
                Single("Case", PhoneCase({0.1f, 0.1f, 0.12f, 1}), Surface("case", kWhite, 0.3f, 0.4f)),
                Single("Screen", PhoneScreen(0.024f), std::move(glass)),
            }};
}

Model SmartphoneScreen() {
    // Shown over the dark glass while the phone rings.
    Material lit = Surface("lit screen", kWhite, 0.0f, 0.2f, {0.18f, 0.18f, 0.2f});
    lit.baseTexture = ScreenRinging();
    return {"SmartphoneScreen", {Single("Screen", PhoneScreen(0.0255f), std::move(lit))}};
}

Model SmartphoneCracked() {
    // Fried by the sparks: the screen cracked and burnt, the case scorched dull brown.
    Material glass = Surface("cracked screen", kWhite, 0.0f, 0.3f);
    glass.baseTexture = ScreenCracked();
    return {"SmartphoneCracked",
            {
                Single("Case", PhoneCase({0.11f, 0.09f, 0.07f, 1}), Surface("case", kWhite, 0.2f, 0.7f)),
                Single("Screen", PhoneScreen(0.024f), std::move(glass)),
            }};
}

// The tube's outline, its paper white for the wrap's picture to colour.
std::vector<ProfilePoint> CrackerProfile(float top) {
    std::vector<ProfilePoint> profile = {{0, -0.29f, kBandGold}};
    Arc(profile, {0.11f, -0.28f}, 0.01f, -kPi * 0.5f, 0.0f, 2, kBandGold);
    profile.push_back({0.12f, -0.24f, kBandGold});
    profile.push_back({0.12f, -0.24f, kWhite});
    profile.push_back({0.12f, top, kWhite});
    return profile;
}

// The paper wrap once round the tube (rows from its bottom): red with gold bands, a spiral seam, stars and the word on
// a gold panel.
paint::Picture CrackerWrap() {
    const float width = 128.0f;
    const float height = 128.0f;
    paint::Picture wrap(128, 128);
    const paint::Rgba red = Paint(kPaperRed);
    const paint::Rgba gold = Paint(kBandGold);
    wrap.Fill(paint::RoundedBox(64, 64, 70, 70, 0), red);
    // v runs over the whole lathe, -0.29 to 0.29 (or up to the torn top, nearly the same).
    const auto row = [&](float y) { return (y + 0.29f) / 0.58f * height; };
    for (const float y : {0.1f, 0.2f}) wrap.Fill(paint::RoundedBox(64, row(y), 70, 2.5f, 0), gold);
    for (int i = -2; i < 4; ++i) {
        const float x = static_cast<float>(i) * 40.0f;
        wrap.Fill(paint::Segment(x, row(-0.24f), x + 60.0f, row(0.24f), 0.8f), {0.55f, 0.02f, 0.02f, 1});
    }
    for (const float x : {0.0f, width * 0.5f, width}) {
        wrap.Fill(paint::RoundedBox(x, row(-0.07f), 22, 10, 3), gold);
        Write(wrap, "BANG", x - 17.0f, row(-0.07f) - 5.0f, 10.0f, 1.4f, red, true);
        wrap.Fill(paint::Polygon({{x, row(0.15f) - 5},
                                  {x + 1.5f, row(0.15f) - 1.5f},
                                  {x + 5, row(0.15f)},
                                  {x + 1.5f, row(0.15f) + 1.5f},
                                  {x, row(0.15f) + 5},
                                  {x - 1.5f, row(0.15f) + 1.5f},
                                  {x - 5, row(0.15f)},
                                  {x - 1.5f, row(0.15f) - 1.5f}}),
                  gold);
    }
    return wrap;
}

Mesh Fuse() {
    const Colour cord{0.3f, 0.25f, 0.2f, 1};
    const std::vector<ProfilePoint> fuse = {{0, 0, cord},
                                            {0.012f, 0.0f, cord},
                                            {0.01f, 0.1f, cord},
                                            {0.01f, 0.1f, {0.1f, 0.08f, 0.06f, 1}},
                                            {0.006f, 0.13f, {0.1f, 0.08f, 0.06f, 1}},
                                            {0, 0.13f, {0.1f, 0.08f, 0.06f, 1}}};
    return Placed(Lathe(fuse, 12), At({0, 0.28f, 0}, AxisAngle({0, 0, 1}, 14)));
}

Model Firecracker() {
    std::vector<ProfilePoint> profile = CrackerProfile(0.24f);
    profile.push_back({0.12f, 0.24f, kBandGold});
    Arc(profile, {0.11f, 0.28f}, 0.01f, 0.0f, kPi * 0.5f, 2, kBandGold);
    profile.push_back({0, 0.29f, kBandGold});
    Mesh tube = SmoothNormals(Lathe(profile, 40), 50.0f);
    ProjectCylindrical(tube);
    Material paper = Surface("paper", kWhite, 0.0f, 0.8f);
    paper.baseTexture = CrackerWrap();
    return {"Firecracker",
            {
                Single("Firecracker", std::move(tube), std::move(paper)),
                Single("Fuse", Fuse(), Surface("fuse", kWhite, 0.0f, 0.9f)),
            }};
}

Model FirecrackerBurnt() {
    // Gone off: the cap blown away, the paper torn open at the top and curled back, blackened from the opening down,
    // smoke-dark inside. The fuse has burnt away.
    const Colour char_{0.12f, 0.1f, 0.09f, 1};
    std::vector<ProfilePoint> profile = CrackerProfile(0.1f);
    // Rings close together near the top, for the tear to curl.
    const float rings[] = {0.15f, 0.18f, 0.2f, 0.22f, 0.235f, 0.25f};
    for (const float y : rings) profile.push_back({0.12f, y, kWhite});
    for (auto y = std::rbegin(rings); y != std::rend(rings); ++y) profile.push_back({0.11f, *y, char_});
    profile.push_back({0.11f, -0.2f, char_});
    profile.push_back({0.0f, -0.2f, char_});
    Mesh tube = Lathe(profile, 40);
    Tear(tube, 0.12f, 0.25f, 0.09f, 0.17f, 1.2f, 7);
    for (Vertex& vertex : tube.vertices) {
        // Soot creeps down from the torn end.
        const float soot = std::clamp((vertex.position.y + 0.3f) / 0.45f, 0.0f, 1.0f);
        for (std::size_t c = 0; c < 3; ++c) vertex.colour[c] *= 1.0f - 0.9f * soot * soot;
    }
    tube = SmoothNormals(tube, 55.0f);
    ProjectCylindrical(tube);
    Material paper = Surface("burnt paper", kWhite, 0.0f, 0.95f);
    paper.baseTexture = CrackerWrap();
    return {"FirecrackerBurnt", {Single("Firecracker", std::move(tube), std::move(paper))}};
}

struct Grape {
    Vec3 centre;
    float radius;
    float shade;
};

const Grape kGrapes[] = {
    {{0, 0, 0}, 0.16f, 1.0f},
    {{0.2f, 0.04f, 0.06f}, 0.15f, 0.9f},
    {{0.06f, 0.06f, 0.22f}, 0.15f, 1.1f},
    {{-0.17f, 0.02f, 0.08f}, 0.12f, 0.95f},
    {{0.12f, 0.17f, 0.1f}, 0.11f, 1.05f},
    {{-0.05f, 0.16f, -0.1f}, 0.11f, 0.9f},
    {{0.1f, -0.02f, -0.17f}, 0.12f, 1.0f},
};

Mesh GrapeStem(const Colour& green) {
    return Merge({
        Painted(Placed(Lathe({{0, 0}, {0.022f, 0}, {0.016f, 0.16f}, {0, 0.16f}}, 12),
                       At({0.04f, 0.14f, 0.04f}, AxisAngle({1, 0, 1}, 20))),
                green),
        Blob({0.14f, 0.28f, 0.06f}, {0.08f, 0.01f, 0.04f}, green, AxisAngle({0, 1, 0}, 30)),
    });
}

Model PlasmaGrapes() {
    std::vector<Mesh> parts;
    for (const Grape& grape : kGrapes) {
        parts.push_back(
            Ball(grape.centre, grape.radius, {0.5f * grape.shade, 0.15f * grape.shade, 0.7f * grape.shade, 1}));
    }
    return {"PlasmaGrapes",
            {
                Single("Grapes", Merge(parts), Surface("grape", kWhite, 0.0f, 0.22f, {0.22f, 0.04f, 0.32f})),
                Single("Stem", GrapeStem({0.3f, 0.5f, 0.2f, 1}), Surface("stem", kWhite, 0.0f, 0.7f)),
            }};
}

Model PlasmaGrapesLit() {
    // Drawn over the bunch while the plasma arcs: every grape a glowing ball of pink light.
    std::vector<Mesh> parts;
    for (const Grape& grape : kGrapes) {
        parts.push_back(Ball(grape.centre, grape.radius * 1.03f, {1.0f, 0.6f + 0.2f * (grape.shade - 0.9f), 1.0f, 1}));
    }
    return {"PlasmaGrapesLit",
            {Single("Grapes", Merge(parts), Surface("plasma", kWhite, 0.0f, 0.3f, {0.75f, 0.25f, 0.85f}))}};
}

Model PlasmaGrapesPopped() {
    // Burst by the plasma: each grape's skin split open and shrivelled black, its flesh still glowing inside; the stem
    // scorched.
    const Colour skin{0.2f, 0.07f, 0.16f, 1};
    const Colour inside{0.1f, 0.03f, 0.08f, 1};
    std::vector<Mesh> skins;
    std::vector<Mesh> cores;
    int index = 0;
    for (const Grape& grape : kGrapes) {
        // A cup of skin, open upwards, a little squashed, tipped its own way.
        std::vector<ProfilePoint> cup;
        Arc(cup, {0, 0}, 1.0f, -kPi * 0.5f, kPi * 0.12f, 8, skin);
        cup.front().radius = 0;
        cup.push_back({cup.back().radius * 0.92f, cup.back().y, inside});
        Arc(cup, {0, 0}, 0.9f, kPi * 0.12f, -kPi * 0.5f, 6, inside);
        cup.back().radius = 0;
        Mesh shell = Lathe(cup, 20);
        Tear(shell, -0.2f, std::sin(kPi * 0.12f), 0.4f, 2.0f, 0.0f, 5 + index % 3);
        Placement placement =
            At({grape.centre.x, grape.centre.y * 0.5f - 0.04f, grape.centre.z},
               AxisAngle({std::cos(static_cast<float>(index)), 0, std::sin(static_cast<float>(index))},
                         15.0f + 5.0f * static_cast<float>(index % 3)));
        const float size = grape.radius * 0.95f;
        placement.scale = {size, size * 0.75f, size};
        skins.push_back(Placed(SmoothNormals(shell, 60.0f), placement));
        // Seen only through the split, the flesh needs few facets.
        cores.push_back(
            Placed(Painted(Placed(Ellipsoid({0.6f, 0.6f, 0.6f}, 14, 8), At({0, 0.05f, 0})), {1.0f, 0.45f, 0.9f, 1}),
                   placement));
        ++index;
    }
    return {"PlasmaGrapesPopped",
            {
                Single("Skins", Merge(skins), Surface("burst skin", kWhite, 0.0f, 0.6f)),
                Single("Cores", Merge(cores), Surface("glowing flesh", kWhite, 0.0f, 0.4f, {0.45f, 0.1f, 0.45f})),
                Single("Stem", Placed(GrapeStem({0.18f, 0.15f, 0.08f, 1}), At({0, -0.15f, 0})),
                       Surface("stem", kWhite, 0.0f, 0.9f)),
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

// The bag centred at height y, wrapped by its picture.
Mesh PopcornBag(Vec3 size, float radius, float y) {
    Mesh bag = Placed(RoundedBox(size, radius, 4), At({0, y, 0}));
    ProjectCylindrical(bag);
    return bag;
}

// The bag's print once round it (rows from its bottom): red and white stripes, and on the front and the back a yellow
// burst with the word on it.
paint::Picture BagPrint() {
    const float width = 256.0f;
    const float height = 128.0f;
    paint::Picture print(256, 128);
    const paint::Rgba red{0.9f, 0.13f, 0.13f, 1};
    print.Fill(paint::RoundedBox(128, 64, 140, 70, 0), {1, 0.97f, 0.92f, 1});
    for (int i = 0; i < 16; ++i) {
        print.Fill(paint::RoundedBox((static_cast<float>(i) + 0.25f) * 16.0f, 64, 4.5f, 70, 0), red);
    }
    for (const float x : {0.0f, width * 0.5f, width}) {
        std::vector<std::pair<float, float>> burst;
        for (int i = 0; i < 24; ++i) {
            const float angle = static_cast<float>(i) * kPi / 12.0f;
            const float r = i % 2 == 0 ? 30.0f : 24.0f;
            burst.push_back({x + r * std::cos(angle) * 0.75f, height * 0.5f + r * std::sin(angle)});
        }
        print.FillOutlined(paint::Polygon(burst), {1.0f, 0.85f, 0.2f, 1}, 1.5f, red);
        Write(print, "POP", x - 15.0f, height * 0.5f - 7.0f, 14.0f, 2.2f, red, true);
    }
    return print;
}

Material BagPaper() {
    Material paper = Surface("paper", kWhite, 0.0f, 0.75f);
    paper.baseTexture = BagPrint();
    return paper;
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
    Mesh fold =
        Painted(Placed(RoundedBox({0.43f, 0.05f, 0.08f}, 0.015f, 2), At({0, 0.25f, 0})), {0.92f, 0.15f, 0.15f, 1});
    return {"Popcorn",
            {
                Single("Bag", PopcornBag({0.45f, 0.5f, 0.22f}, 0.03f, -0.025f), BagPaper()),
                Single("Fold", std::move(fold), Surface("paper", kWhite, 0.0f, 0.75f)),
            }};
}

Model PopcornPopped() {
    // The bag puffed out and burst open at the top, popcorn heaped out of it.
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
                Single("Bag", PopcornBag({0.5f, 0.42f, 0.3f}, 0.1f, -0.06f), BagPaper()),
                Single("Popcorn", Merge(corn), Surface("popcorn", kWhite, 0.0f, 0.85f)),
            }};
}

Model CrystalBulb() {
    // A bulb cut from crystal: few broad facets, so each catches the light, a cold glow in its heart, on a silver screw
    // base.
    const Colour ice{0.6f, 0.92f, 1.0f, 1};
    std::vector<ProfilePoint> bulb = {{0.085f, -0.12f, ice}, {0.085f, -0.12f, ice}};
    for (int i = 0; i <= 5; ++i) {
        const float angle = -kPi * 0.22f + (kPi * 0.72f) * static_cast<float>(i) / 5.0f;
        const ProfilePoint point{0.22f * std::cos(angle), 0.06f + 0.22f * std::sin(angle), ice};
        bulb.push_back(point);
        bulb.push_back(point);  // a crease at every ring: flat facets
    }
    bulb.back().radius = 0;
    Mesh crystal = SmoothNormals(Lathe(bulb, 8), 10.0f);
    Mesh heart = Merge({Ball({0, 0.06f, 0}, 0.07f, {0.8f, 1.0f, 1.0f, 1}),
                        Blob({0, 0.06f, 0}, {0.11f, 0.02f, 0.02f}, {0.8f, 1.0f, 1.0f, 1}),
                        Blob({0, 0.06f, 0}, {0.02f, 0.11f, 0.02f}, {0.8f, 1.0f, 1.0f, 1})});
    return {"CrystalBulb",
            {
                Single("Base", Placed(BulbBase(), At({0, 0.04f, 0})),
                       Surface("silver", {0.9f, 0.92f, 0.95f, 1}, 0.6f, 0.25f)),
                Single("Heart", std::move(heart), Surface("glow", kWhite, 0.0f, 0.5f, {0.5f, 0.85f, 1.0f})),
                Single("Crystal", std::move(crystal), Surface("crystal", kWhite, 0.2f, 0.05f, {0.05f, 0.12f, 0.15f})),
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
    // The raw looks first, then the cooked ones, the special items, the kitchen set, the cast and the oven.
    std::vector<Model> all = {RubberDuck(), Coin(),        IceCube(),    Egg(),         Fork(),         LightBulb(),
                              SodaCan(),    Marshmallow(), Smartphone(), Firecracker(), PlasmaGrapes(), Popcorn()};
    for (Model (*cooked)() :
         {IceCubeMelted, EggCracked, MarshmallowCharred, PopcornPopped, ForkHot, LightBulbLit, LightBulbBroken,
          SodaCanBurst, SmartphoneScreen, SmartphoneCracked, FirecrackerBurnt, PlasmaGrapesLit, PlasmaGrapesPopped}) {
        all.push_back(cooked());
    }
    for (Model (*special)() : {GoldenDuck, CrystalBulb}) all.push_back(special());
    for (Model& piece : KitchenModels()) all.push_back(std::move(piece));
    for (Model& person : CastModels()) all.push_back(std::move(person));
    for (Model& oven : OvenModels()) all.push_back(std::move(oven));
    return all;
}

}  // namespace models
