#include "OvenModels.h"

#include <algorithm>
#include <cmath>

#include "Shapes.h"

namespace models {

namespace {

const Colour kShell{0.9f, 0.89f, 0.85f, 1};
const Colour kEnamel{0.66f, 0.65f, 0.61f, 1};
const Colour kCharcoal{0.2f, 0.21f, 0.23f, 1};
const Colour kBlack{0.04f, 0.05f, 0.05f, 1};
const Colour kSilver{0.78f, 0.79f, 0.81f, 1};

// The play scene's oven: the outside of the walls' colliders, the cavity between them, the control panel to the right
// of the door.
constexpr float kLeft = -1.9f, kRight = 3.0f, kBottom = -0.3f, kTop = 2.3f, kDepth = 3.3f;
constexpr float kCavityHalfWidth = 1.6f, kCavityHeight = 2.0f, kCavityDepth = 3.0f;
constexpr int kCornerSteps = 5;

// A rectangle with rounded corners in the x-y plane, counter-clockwise seen from +z; every one has the same number of
// points, so two of them can be joined point by point.
std::vector<Vec2> RoundedRect(float x0, float y0, float x1, float y1, float radius) {
    const Vec2 centres[] = {
        {x1 - radius, y0 + radius}, {x1 - radius, y1 - radius}, {x0 + radius, y1 - radius}, {x0 + radius, y0 + radius}};
    std::vector<Vec2> outline;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kCornerSteps; ++i) {
            const float angle =
                kPi * 0.5f *
                (static_cast<float>(corner) - 1.0f + static_cast<float>(i) / static_cast<float>(kCornerSteps));
            outline.push_back(
                {centres[corner].x + radius * std::cos(angle), centres[corner].y + radius * std::sin(angle)});
        }
    }
    return outline;
}

// The band joining outline a at depth za to outline b at depth zb, point by point. Facing: outwards for a tube (the
// same outline further back), -z for a flat band from an inner to an outer outline.
Mesh Band(const std::vector<Vec2>& a, float za, const std::vector<Vec2>& b, float zb, const Colour& colour) {
    Mesh mesh;
    const auto count = static_cast<std::uint32_t>(a.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        mesh.vertices.push_back({{a[i].x, a[i].y, za}, {}, {}, colour});
        mesh.vertices.push_back({{b[i].x, b[i].y, zb}, {}, {}, colour});
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t j = (i + 1) % count;
        mesh.indices.insert(mesh.indices.end(), {2 * i, 2 * j, 2 * j + 1, 2 * i, 2 * j + 1, 2 * i + 1});
    }
    return mesh;
}

// A convex outline filled at depth z, facing +z.
Mesh Cap(const std::vector<Vec2>& outline, float z, const Colour& colour) {
    Mesh mesh;
    Vec2 centre;
    for (const Vec2& p : outline)
        centre = {centre.x + p.x / static_cast<float>(outline.size()),
                  centre.y + p.y / static_cast<float>(outline.size())};
    mesh.vertices.push_back({{centre.x, centre.y, z}, {0, 0, 1}, {}, colour});
    for (const Vec2& p : outline) mesh.vertices.push_back({{p.x, p.y, z}, {0, 0, 1}, {}, colour});
    const auto count = static_cast<std::uint32_t>(outline.size());
    for (std::uint32_t i = 0; i < count; ++i) mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + (i + 1) % count});
    return mesh;
}

// The mesh seen from its other side.
Mesh Flipped(Mesh mesh) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    for (Vertex& vertex : mesh.vertices) vertex.normal = {-vertex.normal.x, -vertex.normal.y, -vertex.normal.z};
    return mesh;
}

// Built in the scene's axes, x to the right, the mesh as a file holds it: the game reads a file's -x as its right.
Mesh Mirrored(Mesh mesh) {
    for (Vertex& vertex : mesh.vertices) {
        vertex.position.x = -vertex.position.x;
        vertex.normal.x = -vertex.normal.x;
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    return mesh;
}

Mesh Box(Vec3 centre, Vec3 size, float radius, int steps, const Colour& colour) {
    return Painted(Placed(RoundedBox(size, radius, steps), At(centre)), colour);
}

// The cavity's outline, shrunk by inset on every side.
std::vector<Vec2> Cavity(float inset) {
    return RoundedRect(-kCavityHalfWidth + inset, inset, kCavityHalfWidth - inset, kCavityHeight - inset, 0.08f);
}

// The cavity's walls and back, seen from inside, from the opening to depth back.
Mesh CavityLining(float inset, const Colour& colour) {
    const std::vector<Vec2> outline = Cavity(inset);
    return SmoothNormals(Merge({Flipped(Band(outline, 0.0f, outline, kCavityDepth - inset, colour)),
                                Flipped(Cap(outline, kCavityDepth - inset, colour))}),
                         35.0f);
}

// The keypad's symbols, one to a cell of a three by two sheet, dark on the keys' grey.
paint::Picture KeypadSymbols() {
    constexpr int kCell = 64;
    paint::Picture picture(3 * kCell, 2 * kCell);
    picture.Fill(paint::RoundedBox(96, 64, 96, 64, 0), {0.86f, 0.87f, 0.88f, 1});
    const paint::Rgba ink{0.16f, 0.17f, 0.19f, 1};
    const auto cell = [](int column, int row, paint::Shape shape) {
        return paint::Moved(std::move(shape), static_cast<float>(column * kCell + kCell / 2),
                            static_cast<float>(row * kCell + kCell / 2));
    };
    // Defrost: a snowflake.
    for (int i = 0; i < 3; ++i) {
        const float angle = kPi * static_cast<float>(i) / 3.0f;
        const float dx = 15 * std::cos(angle), dy = 15 * std::sin(angle);
        picture.Fill(cell(0, 0, paint::Segment(-dx, -dy, dx, dy, 2.6f)), ink);
    }
    // Power: a lightning bolt.
    picture.Fill(cell(1, 0, paint::Polygon({{4, -17}, {-9, 3}, {0, 3}, {-5, 17}, {10, -4}, {1, -4}})), ink);
    // Timer: a clock face.
    picture.Fill(cell(2, 0, paint::Edge(paint::Circle(0, 0, 14), 3.0f)), ink);
    picture.Fill(cell(2, 0, paint::Union(paint::Segment(0, 0, 0, -9, 2.2f), paint::Segment(0, 0, 7, 0, 2.2f))), ink);
    // Thirty seconds more: a plus.
    picture.Fill(cell(0, 1, paint::Union(paint::Segment(-13, 0, 13, 0, 3.0f), paint::Segment(0, -13, 0, 13, 3.0f))),
                 ink);
    // Stop in red, start in green.
    picture.Fill(cell(1, 1, paint::RoundedBox(0, 0, 11, 11, 2)), {0.8f, 0.18f, 0.15f, 1});
    picture.Fill(cell(2, 1, paint::Polygon({{-9, -13}, {13, 0}, {-9, 13}})), {0.15f, 0.6f, 0.25f, 1});
    return picture;
}

// The panel's six keys below the dial, each showing its cell of the symbol sheet on its face.
Mesh Keypad() {
    std::vector<Mesh> keys;
    const Vec3 size{0.36f, 0.17f, 0.05f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int index = row * 2 + column;
            const Vec3 centre{2.24f + 0.42f * static_cast<float>(column), 0.52f - 0.23f * static_cast<float>(row),
                              -0.02f};
            Mesh key = Box(centre, size, 0.03f, 1, kWhite);
            const float u0 = static_cast<float>(index % 3) / 3.0f;
            const float v0 = static_cast<float>(index / 3) / 2.0f;
            for (Vertex& vertex : key.vertices) {
                // The face maps into the cell's middle; the sides take its grey border.
                const float x = std::clamp((vertex.position.x - centre.x) / size.x + 0.5f, 0.0f, 1.0f);
                const float y = std::clamp((centre.y - vertex.position.y) / size.y + 0.5f, 0.0f, 1.0f);
                vertex.uv = {u0 + (0.08f + 0.84f * x) / 3.0f, v0 + (0.08f + 0.84f * y) / 2.0f};
            }
            keys.push_back(std::move(key));
        }
    }
    return Merge(keys);
}

// The timer knob, standing out of the panel towards -z, with a pointer on its face.
Mesh Dial() {
    const std::vector<ProfilePoint> profile = {
        {0, 0, kSilver},         {0.25f, 0, kSilver},    {0.25f, 0.03f, kSilver}, {0.25f, 0.03f, kSilver},
        {0.22f, 0.04f, kSilver}, {0.21f, 0.1f, kSilver}, {0.19f, 0.12f, kSilver}, {0, 0.12f, kSilver},
    };
    const std::array<float, 4> outwards = AxisAngle({1, 0, 0}, -90);
    return Merge({
        Placed(SmoothNormals(Lathe(profile, 32), 40.0f), At({2.45f, 1.0f, 0.0f}, outwards)),
        Box({2.45f, 1.1f, -0.125f}, {0.03f, 0.12f, 0.012f}, 0.004f, 1, kCharcoal),
    });
}

Model Body() {
    const float bevel = 0.04f;
    const std::vector<Vec2> outline = RoundedRect(kLeft, kBottom, kRight, kTop, 0.14f);
    const std::vector<Vec2> inset = RoundedRect(kLeft + bevel, kBottom + bevel, kRight - bevel, kTop - bevel, 0.1f);
    Mesh shell = SmoothNormals(Merge({
                                   Band(Cavity(0), 0.0f, inset, 0.0f, kShell),
                                   Band(inset, 0.0f, outline, bevel, kShell),
                                   Band(outline, bevel, outline, kDepth, kShell),
                                   Cap(outline, kDepth, kShell),
                               }),
                               35.0f);
    Mesh cavity = CavityLining(0.0f, kEnamel);
    // The lamp's frosted cover in the middle of the cavity's ceiling, over the plate.
    Mesh lamp = Merge({Box({0, 1.99f, 1.3f}, {0.8f, 0.05f, 0.46f}, 0.02f, 1, kSilver),
                       Box({0, 1.97f, 1.3f}, {0.64f, 0.04f, 0.32f}, 0.015f, 1, {0.95f, 0.93f, 0.85f, 1})});
    Mesh panel = Merge({
        Box({2.45f, 1.0f, 0.0f}, {1.0f, 2.46f, 0.04f}, 0.06f, 2, kCharcoal),
        Box({2.45f, 1.8f, -0.02f}, {0.84f, 0.34f, 0.05f}, 0.03f, 2, kBlack),
        Dial(),
        Box({0.5f, -0.38f, 1.65f}, {4.6f, 0.16f, 3.0f}, 0.05f, 2, kCharcoal),
    });
    Material keys = Surface("keys", kWhite, 0.0f, 0.5f);
    keys.baseTexture = KeypadSymbols();
    return {"OvenBody",
            {
                {"Shell", std::move(shell), Surface("shell", kWhite, 0.0f, 0.45f), {}},
                {"Cavity", std::move(cavity), Surface("enamel", kWhite, 0.0f, 0.5f), {}},
                {"Lamp", std::move(lamp), Surface("lamp", kWhite, 0.2f, 0.4f, {0.08f, 0.07f, 0.05f}), {}},
                {"Panel", std::move(panel), Surface("panel", kWhite, 0.3f, 0.35f), {}},
                {"Keys", Keypad(), std::move(keys), {}},
            }};
}

// The door, hinged at its left edge (the origin): x runs 0 to 3.8 across it, its front faces -z.
constexpr float kDoorWidth = 3.8f, kDoorHalfHeight = 1.3f, kDoorFront = -0.07f, kDoorBack = 0.03f;

std::vector<Vec2> DoorWindow(float grow) {
    return RoundedRect(0.28f - grow, -1.02f - grow, 3.1f + grow, 1.02f + grow, 0.1f + grow);
}

Model Door() {
    const float bevel = 0.04f;
    const std::vector<Vec2> outline = RoundedRect(0, -kDoorHalfHeight, kDoorWidth, kDoorHalfHeight, 0.14f);
    const std::vector<Vec2> inset =
        RoundedRect(bevel, -kDoorHalfHeight + bevel, kDoorWidth - bevel, kDoorHalfHeight - bevel, 0.1f);
    const std::vector<Vec2> window = DoorWindow(0);
    Mesh frame = SmoothNormals(Merge({
                                   Band(window, kDoorFront, inset, kDoorFront, kShell),
                                   Band(inset, kDoorFront, outline, kDoorFront + bevel, kShell),
                                   Band(outline, kDoorFront + bevel, outline, kDoorBack, kShell),
                                   Flipped(Band(window, kDoorBack, outline, kDoorBack, kShell)),
                                   Flipped(Band(window, kDoorFront, window, kDoorBack, kCharcoal)),
                               }),
                               35.0f);
    Mesh handle = Merge({
        Box({3.5f, 0, -0.17f}, {0.12f, 1.3f, 0.1f}, 0.045f, 3, kSilver),
        Box({3.5f, 0.5f, -0.1f}, {0.08f, 0.08f, 0.08f}, 0.02f, 1, kSilver),
        Box({3.5f, -0.5f, -0.1f}, {0.08f, 0.08f, 0.08f}, 0.02f, 1, kSilver),
    });
    return {"OvenDoor",
            {
                {"Frame", std::move(frame), Surface("frame", kWhite, 0.0f, 0.45f), {}},
                {"Handle", std::move(handle), Surface("chrome", kWhite, 1.0f, 0.25f), {}},
            }};
}

// The screen over the door's window: a fine grid of holes in a dark sheet, the sheet dense and the holes nearly clear,
// tiled every kScreenPitch across the glass.
constexpr float kScreenPitch = 0.05f;

paint::Picture DotScreen() {
    constexpr float kSize = 16;
    paint::Picture picture(16, 16);
    paint::Shape holes = paint::Circle(kSize / 2, kSize / 2, 4.6f);
    for (const float x : {0.0f, kSize}) {
        for (const float y : {0.0f, kSize}) holes = paint::Union(holes, paint::Circle(x, y, 4.6f));
    }
    picture.Fill(paint::Subtract(paint::RoundedBox(kSize / 2, kSize / 2, kSize, kSize, 0), holes),
                 {0.06f, 0.06f, 0.07f, 0.55f});
    picture.Fill(holes, {0.3f, 0.36f, 0.4f, 0.08f});
    return picture;
}

Model DoorWindowGlass() {
    Mesh glass = Flipped(Cap(DoorWindow(0.02f), -0.03f, kWhite));
    for (Vertex& vertex : glass.vertices)
        vertex.uv = {vertex.position.x / kScreenPitch, -vertex.position.y / kScreenPitch};
    Material material{"screen", {0.85f, 0.9f, 0.95f, 1.0f}, 0.0f, 0.1f, {}, true, DotScreen()};
    return {"OvenDoorWindow", {{"Glass", std::move(glass), std::move(material), {}}}};
}

// The turntable around its centre: its glass top level with the plate's collider at y = 0.03, the roller ring under it
// on the cavity's floor.
Model Plate() {
    const Colour tint = kWhite;
    const std::vector<ProfilePoint> profile = {
        {0, -0.025f, tint},   {0.98f, -0.025f, tint}, {1.04f, -0.01f, tint}, {1.07f, 0.03f, tint}, {1.07f, 0.05f, tint},
        {1.05f, 0.06f, tint}, {1.03f, 0.05f, tint},   {1.0f, 0.035f, tint},  {0.96f, 0.03f, tint}, {0, 0.03f, tint},
    };
    std::vector<ProfilePoint> tube;
    for (int i = 0; i <= 8; ++i) {
        const float angle = -kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / 8.0f;
        tube.push_back({0.6f + 0.014f * std::cos(angle), -0.045f + 0.014f * std::sin(angle), kCharcoal});
    }
    std::vector<Mesh> roller = {SmoothNormals(Lathe(tube, 40), 50.0f)};
    for (int i = 0; i < 3; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / 3.0f;
        roller.push_back(Painted(
            Placed(Ellipsoid({0.02f, 0.03f, 0.03f}, 12, 8), At({0.6f * std::cos(angle), -0.03f, 0.6f * std::sin(angle)},
                                                               AxisAngle({0, 1, 0}, -angle * 180.0f / kPi))),
            {0.3f, 0.3f, 0.32f, 1}));
    }
    // Solid enough to show the shadows of what stands on it.
    Material glass = Surface("glass", {0.74f, 0.86f, 0.92f, 0.6f}, 0.0f, 0.08f, {}, true);
    return {"OvenPlate",
            {
                {"Glass", SmoothNormals(Lathe(profile, 48), 40.0f), std::move(glass), {}},
                {"Roller", Merge(roller), Surface("plastic", kWhite, 0.0f, 0.6f), {}},
            }};
}

// What lights up while the oven runs: the lamp's cover and a warm sheen on the cavity's walls, just inside the enamel.
Model Glow() {
    return {
        "OvenGlow",
        {
            {"Lining", CavityLining(0.012f, kEnamel), Surface("warm", kWhite, 0.0f, 0.5f, {0.45f, 0.24f, 0.05f}), {}},
            {"Lamp",
             Box({0, 1.945f, 1.3f}, {0.62f, 0.02f, 0.3f}, 0.008f, 1, {1.0f, 0.9f, 0.7f, 1}),
             Surface("lamp", kWhite, 0.0f, 0.4f, {1.0f, 0.75f, 0.4f}),
             {}},
        }};
}

// One segment of a digit: a bar one unit long with pointed ends, its face at z = 0 towards -z.
Model Segment() {
    const std::vector<Vec2> outline = {{-0.5f, 0}, {-0.39f, 0.11f}, {0.39f, 0.11f},
                                       {0.5f, 0},  {0.39f, -0.11f}, {-0.39f, -0.11f}};
    Mesh bar = Placed(Extrude(outline, 0.0f, 0.1f), At({}, AxisAngle({1, 0, 0}, 90)));
    return {"OvenSegment",
            {{"Segment", std::move(bar), Surface("lit", {0.1f, 0.3f, 0.15f, 1}, 0.0f, 0.4f, {0.3f, 1.0f, 0.5f}), {}}}};
}

}  // namespace

std::vector<Model> OvenModels() {
    std::vector<Model> all = {Body(), Door(), DoorWindowGlass(), Plate(), Glow(), Segment()};
    for (Model& model : all) {
        for (Part& part : model.parts) part.mesh = Mirrored(std::move(part.mesh));
    }
    return all;
}

}  // namespace models
