/*
 * Builds the models of a kitchen set from boxes, quads, lathed profiles and lumps that carry their
 * colours in the vertices. Each builder starts from nothing and shares only constants and helpers,
 * so their order does not matter to the results. The camera looks from the -z side: a smaller z is
 * nearer to it, and x grows towards the viewer's left. Pieces that share a material are merged
 * into one part, while WindowView keeps its sun as a second part.
 */
#include <cmath>

#include "SetModels.h"
#include "Shapes.h"

namespace models {

namespace {

const Colour kWood{0.55f, 0.38f, 0.26f, 1};
const Colour kDarkWood{0.4f, 0.27f, 0.18f, 1};
const Colour kCream{0.97f, 0.95f, 0.9f, 1};
const Colour kBrass{0.85f, 0.7f, 0.35f, 1};

// A lathe profile laid down so that its axis points at the camera (-z), for round things on the wall.
Mesh FacingCamera(const Mesh& mesh, Vec3 centre) { return Placed(mesh, At(centre, AxisAngle({1, 0, 0}, -90))); }

Model Floor() {
    // Boards running away from the camera, each a shade of its own, their ends staggered.
    std::vector<Mesh> boards;
    const float width = 0.3f;
    // Eighty boards of 0.3 cover x from -12 to 12. The split cycles through three values, so the
    // joints of neighbouring columns never line up.
    for (int column = 0; column < 80; ++column) {
        const float x0 = -12.0f + width * static_cast<float>(column);
        const float split = column % 3 == 0 ? -2.5f : column % 3 == 1 ? 0.5f : -1.0f;
        // Multiplying by 7 modulo 5 visits the steps as 0, 2, 4, 1, 3, so neighbouring columns
        // differ by at least 0.05: column 0 gets 0.9 and column 1 gets 0.95.
        const float shade = 0.9f + 0.1f * static_cast<float>((column * 7) % 5) / 4.0f;
        for (const auto [z0, z1] : {std::array<float, 2>{-6.0f, split}, std::array<float, 2>{split, 6.0f}}) {
            const Colour colour{0.5f * shade, 0.36f * shade, 0.27f * shade, 1};
            Mesh board = FrontQuad(x0 + 0.01f, z0 + 0.01f, x0 + width - 0.01f, z1 - 0.01f, 0, colour);
            // The quad's y range holds z values until this quarter turn about x lays it flat,
            // facing up.
            boards.push_back(Placed(board, At({}, AxisAngle({1, 0, 0}, 90))));
        }
    }
    // Its top lies at -0.005, just under the boards, and shows as dark lines through the 0.02 gaps
    // between them.
    boards.push_back(Box({0, -0.02f, 0}, {24, 0.03f, 12}, {0.3f, 0.21f, 0.16f, 1}));
    return Matte("KitchenFloor", Merge(boards), 0.8f);
}

Model BackWall() {
    // The wall's front is at z = -0.1; the counter top meets it 1.95 below its centre.
    std::vector<Mesh> parts = {Box({}, {24, 6, 0.2f}, {0.86f, 0.76f, 0.6f, 1})};
    const float bottom = -1.95f;
    const float tile = 0.3f;
    const int rows = 3;
    // The grout sits 0.004 in front of the wall and the tiles another 0.004 in front of it, since
    // surfaces at equal depth would flicker. It shows in the 0.024 lines that the tiles' insets
    // leave.
    parts.push_back(FrontQuad(-6.0f, bottom, 6.0f, bottom + tile * rows, -0.104f, {0.75f, 0.74f, 0.7f, 1}));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 40; ++column) {
            const float x = -6.0f + tile * static_cast<float>(column);
            const float y = bottom + tile * static_cast<float>(row);
            const Colour colour =
                (row + column) % 2 == 0 ? Colour{0.97f, 0.96f, 0.92f, 1} : Colour{0.55f, 0.78f, 0.8f, 1};
            parts.push_back(FrontQuad(x + 0.012f, y + 0.012f, x + tile - 0.012f, y + tile - 0.012f, -0.108f, colour));
        }
    }
    // A wooden rail along the top of the tiles.
    parts.push_back(Box({0, bottom + tile * rows + 0.02f, -0.12f}, {12, 0.05f, 0.04f}, kWood));
    return Matte("KitchenWall", Merge(parts), 0.75f);
}

Model Window() {
    // The frame around an opening of 1.15 x 0.95, with a cross of glazing bars and a sill below.
    const Colour paint{0.95f, 0.95f, 0.93f, 1};
    // The opening is what two sides leave: 1.35 - 0.2 = 1.15 and 1.15 - 0.2 = 0.95. The sky in
    // WindowView has exactly this size, so change both together.
    const float w = 1.35f;
    const float h = 1.15f;
    const float side = 0.1f;
    Mesh frame = Merge({
        Box({0, (h - side) * 0.5f, -0.02f}, {w, side, 0.06f}, paint),
        Box({0, -(h - side) * 0.5f, -0.02f}, {w, side, 0.06f}, paint),
        Box({(w - side) * 0.5f, 0, -0.02f}, {side, h, 0.06f}, paint),
        Box({-(w - side) * 0.5f, 0, -0.02f}, {side, h, 0.06f}, paint),
        Box({0, 0, -0.045f}, {1.16f, 0.04f, 0.02f}, paint),
        Box({0, 0, -0.045f}, {0.04f, 0.96f, 0.02f}, paint),
        Box({0, -h * 0.5f - 0.03f, -0.08f}, {1.55f, 0.06f, 0.2f}, paint),
        Box({0, -h * 0.5f - 0.09f, -0.03f}, {1.3f, 0.08f, 0.06f}, {0.85f, 0.85f, 0.83f, 1}),
    });
    return Matte("KitchenWindow", std::move(frame), 0.5f);
}

Model WindowView() {
    // What the window looks out on: sky paling to the horizon, a sun, two rows of hills, a cloud.
    const float w = 0.575f;
    const float h = 0.475f;
    Mesh sky = FrontQuad(-w, -h, w, h, 0, {0.35f, 0.62f, 0.9f, 1});
    // Recolouring two corners makes the gradient by interpolation; it relies on FrontQuad listing
    // the lower corners first.
    sky.vertices[0].colour = sky.vertices[1].colour = {0.7f, 0.85f, 0.95f, 1};
    const auto hills = [&](float base, float height, float phase, const Colour& colour, float z) {
        // Runs from bottom right to bottom left; the loop then adds the crest from left to right,
        // which closes the shape.
        std::vector<Vec2> outline = {{w, -h}, {-w, -h}};
        for (int i = 0; i <= 16; ++i) {
            const float x = -w + 2 * w * static_cast<float>(i) / 16.0f;
            // The crest stays between 0.2 and 1 times height above base. The far row lies within
            // -0.164 to -0.02 and the near row within -0.32 to -0.2, so the far one shows above
            // it.
            outline.push_back({x, base + height * (0.6f + 0.4f * std::sin(x * 5.0f + phase))});
        }
        // Drawn in the x-z plane, then stood up to face the camera.
        Mesh hill = Painted(Extrude(outline, 0, 0.001f), colour);
        return Placed(hill, At({0, 0, z}, AxisAngle({1, 0, 0}, -90)));
    };
    std::vector<Mesh> cloud;
    for (const Vec3 puff : {Vec3{-0.25f, 0.24f, 0}, Vec3{-0.17f, 0.27f, 0}, Vec3{-0.1f, 0.235f, 0}}) {
        cloud.push_back(Lump({puff.x, puff.y, -0.004f}, {0.07f, 0.045f, 0.002f}, {1, 1, 1, 1}));
    }
    // Emissive colour belongs to a whole material, so the glowing sun needs a part of its own. The
    // white base colour of the view leaves its vertex colours as they are.
    return {"KitchenWindowView",
            {
                {"View",
                 Merge({std::move(sky), hills(-0.2f, 0.18f, 0.5f, {0.55f, 0.75f, 0.45f, 1}, -0.002f),
                        hills(-0.35f, 0.15f, 2.5f, {0.35f, 0.6f, 0.3f, 1}, -0.003f), Merge(cloud)}),
                 Surface("view", {1, 1, 1, 1}, 0.0f, 0.9f),
                 {}},
                {"Sun",
                 FacingCamera(Ellipsoid({0.07f, 0.001f, 0.07f}, 20, 3), {0.3f, 0.25f, -0.004f}),
                 Surface("sun", {1.0f, 0.9f, 0.5f, 1}, 0.0f, 0.9f, {0.8f, 0.6f, 0.2f}),
                 {}},
            }};
}

Model Clock() {
    // Rim, face, hour marks and hands in one; its face towards the camera at z = 0.
    const Colour rim{0.3f, 0.25f, 0.3f, 1};
    // Runs from the centre of the back, round the rim, to the centre of the face. FacingCamera
    // turns profile height into -z, so the rim's 0.035 stands out in front of the face. Repeating
    // a point in kCream switches the colour there without a blend.
    const std::vector<ProfilePoint> profile = {
        {0, -0.03f, rim},       {0.425f, -0.03f, rim},  {0.425f, -0.03f, rim}, {0.43f, 0.0f, rim},
        {0.415f, 0.03f, rim},   {0.39f, 0.035f, rim},   {0.375f, 0.015f, rim}, {0.375f, 0.015f, rim},
        {0.375f, 0.0f, kCream}, {0.375f, 0.0f, kCream}, {0, 0.0f, kCream},
    };
    std::vector<Mesh> parts = {FacingCamera(Lathe(profile, 40), {})};
    const Colour ink{0.08f, 0.08f, 0.1f, 1};
    for (int hour = 0; hour < 12; ++hour) {
        const float angle = static_cast<float>(hour) * 30.0f;
        const float length = hour % 3 == 0 ? 0.07f : 0.04f;
        // Keeps the outer end of each mark at 0.33 from the centre: quarter marks are centred at
        // 0.295, the others at 0.31.
        const float reach = 0.33f - length * 0.5f;
        Mesh mark = Box({}, {0.022f, length, 0.008f}, ink);
        parts.push_back(
            Placed(mark, At({reach * std::sin(angle * kPi / 180), reach * std::cos(angle * kPi / 180), -0.004f},
                            AxisAngle({0, 0, 1}, -angle))));
    }
    // A quarter past twelve.
    parts.push_back(Box({0, 0.09f, -0.012f}, {0.04f, 0.2f, 0.008f}, ink));
    // The viewer sees -x on the right, so this minute hand points at three. It fills z from -0.024
    // to -0.016, right in front of the hour hand's -0.016 to -0.008, so the two do not cut into
    // each other.
    parts.push_back(Box({-0.13f, 0, -0.02f}, {0.28f, 0.025f, 0.008f}, ink));
    parts.push_back(Lump({0, 0, -0.024f}, {0.025f, 0.025f, 0.008f}, {0.85f, 0.2f, 0.15f, 1}));
    return Matte("KitchenClock", Merge(parts), 0.5f);
}

// A jar on y = 0 with its contents showing through, a paper label and a screwed-on lid.
Mesh Jar(Vec3 at, float radius, float height, const Colour& contents, const Colour& lid) {
    const Colour label{0.98f, 0.95f, 0.85f, 1};
    const float neck = height * 0.82f;
    // Heights are shares of the jar's height, except for the lid's fixed 0.015 slope at the top.
    // At a height of 0.32 the label runs from 0.096 to 0.192 and the lid starts at about 0.262. A
    // point repeated in another colour gives a sharp colour edge.
    const std::vector<ProfilePoint> profile = {
        {0, 0, contents},
        {radius * 0.9f, 0, contents},
        {radius, height * 0.06f, contents},
        {radius, height * 0.3f, contents},
        {radius, height * 0.3f, label},
        {radius * 1.01f, height * 0.6f, label},
        {radius, height * 0.6f, contents},
        {radius, neck - height * 0.05f, contents},
        {radius * 0.88f, neck, contents},
        {radius * 0.88f, neck, lid},
        {radius * 0.95f, neck, lid},
        {radius * 0.95f, height - 0.015f, lid},
        {radius * 0.85f, height, lid},
        {0, height, lid},
    };
    return Placed(Lathe(profile, 24), At(at));
}

Model Shelf() {
    // The board is 0.08 thick around y = 0, so the jars stand at 0.04, its top, and the brackets
    // reach up to -0.04, its underside.
    std::vector<Mesh> parts = {
        Box({0, 0, 0}, {1.6f, 0.08f, 0.4f}, {0.5f, 0.34f, 0.22f, 1}),
        Box({-0.55f, -0.14f, 0.15f}, {0.05f, 0.2f, 0.1f}, kDarkWood),
        Box({0.55f, -0.14f, 0.15f}, {0.05f, 0.2f, 0.1f}, kDarkWood),
        Jar({-0.45f, 0.04f, -0.05f}, 0.11f, 0.32f, {0.85f, 0.55f, 0.3f, 1}, {0.75f, 0.2f, 0.2f, 1}),
        Jar({-0.05f, 0.04f, -0.05f}, 0.1f, 0.36f, {0.45f, 0.65f, 0.4f, 1}, kBrass),
        Jar({0.35f, 0.04f, -0.05f}, 0.12f, 0.28f, {0.9f, 0.85f, 0.5f, 1}, {0.3f, 0.45f, 0.7f, 1}),
    };
    return Matte("KitchenShelf", Merge(parts), 0.5f);
}

Model Counter() {
    // Twenty cupboards along the counter, each with a drawer above its door; the plinth set back.
    std::vector<Mesh> parts = {
        Box({0, 0.04f, 0}, {12, 0.92f, 1.4f}, kDarkWood),
        Box({0, -0.46f, 0.05f}, {12, 0.08f, 1.3f}, {0.22f, 0.16f, 0.12f, 1}),
    };
    const float pitch = 0.6f;
    const float front = -0.7f;
    const Colour handle{0.8f, 0.8f, 0.82f, 1};
    for (int i = 0; i < 20; ++i) {
        // Centres each cupboard in its 0.6 of the counter, the first at -5.7 and the last at 5.7.
        // Doors of 0.56 leave 0.04 of dark wood between them.
        const float x = -6.0f + pitch * (static_cast<float>(i) + 0.5f);
        const float shade = i % 2 == 0 ? 1.0f : 0.97f;
        const Colour door{kWood[0] * shade, kWood[1] * shade, kWood[2] * shade, 1};
        const Colour panel{kWood[0] * shade * 1.08f, kWood[1] * shade * 1.08f, kWood[2] * shade * 1.08f, 1};
        parts.push_back(Box({x, 0.38f, front - 0.012f}, {0.56f, 0.17f, 0.024f}, door));
        parts.push_back(Box({x, 0.38f, front - 0.03f}, {0.14f, 0.022f, 0.016f}, handle));
        parts.push_back(Box({x, -0.05f, front - 0.012f}, {0.56f, 0.62f, 0.024f}, door));
        // Lies only 0.0005 in front of the door's face, enough for it not to share the same depth.
        parts.push_back(FrontQuad(x - 0.21f, -0.31f, x + 0.21f, 0.21f, front - 0.0245f, panel));
        // Doors open away from each other in pairs, so the handles sit by the shared edge.
        const float edge = i % 2 == 0 ? 0.22f : -0.22f;
        // The first pair, centred at -5.7 and -5.1, gets handles at -5.48 and -5.32, on either
        // side of the shared edge at -5.4.
        parts.push_back(Box({x + edge, 0.1f, front - 0.035f}, {0.022f, 0.16f, 0.018f}, handle));
    }
    return Matte("KitchenCounter", Merge(parts), 0.6f);
}

// The 0.028 rounding is just under half the 0.06 thickness, so the edges come out nearly half
// round.
Model Worktop() {
    return {"KitchenWorktop",
            {{"Worktop",
              Painted(RoundedBox({12, 0.06f, 1.5f}, 0.028f, 3), {0.82f, 0.8f, 0.76f, 1}),
              Surface("stone", {1, 1, 1, 1}, 0.0f, 0.35f),
              {}}}};
}

Model Kettle() {
    const Colour red{0.78f, 0.2f, 0.2f, 1};
    const Colour black{0.12f, 0.12f, 0.13f, 1};
    const std::vector<ProfilePoint> body = {
        {0, -0.24f, black},    {0.17f, -0.24f, black}, {0.18f, -0.22f, black}, {0.18f, -0.2f, black},
        {0.18f, -0.2f, red},   {0.2f, -0.12f, red},    {0.195f, -0.02f, red},  {0.17f, 0.07f, red},
        {0.13f, 0.13f, red},   {0.1f, 0.15f, red},     {0.1f, 0.15f, black},   {0.1f, 0.17f, black},
        {0.06f, 0.19f, black}, {0.03f, 0.21f, black},  {0.03f, 0.24f, black},  {0, 0.25f, black},
    };
    std::vector<Mesh> parts = {SmoothNormals(Lathe(body, 32), 50.0f)};
    // The spout leans out to one side; the handle arches over the other shoulder.
    const std::vector<ProfilePoint> spout = {
        {0.05f, 0, red}, {0.025f, 0.2f, red}, {0.022f, 0.2f, black}, {0, 0.19f, black}};
    // Modelled upright from its base, then tilted 50 degrees about z, which takes the tip to about
    // x = -0.3, y = 0.07, away from the handle.
    parts.push_back(Placed(Lathe(spout, 12), At({-0.15f, -0.06f, 0}, AxisAngle({0, 0, 1}, 50))));
    for (int i = 0; i <= 8; ++i) {
        // Goes from 90 degrees down to -9, so the lumps run from (0.05, 0.22) above the shoulder
        // to about (0.22, -0.01) at the body's side. They sit about 0.04 apart, less than their
        // own width, and so read as one handle.
        const float angle = kPi * 0.5f - kPi * 0.55f * static_cast<float>(i) / 8.0f;
        parts.push_back(
            Lump({0.05f + 0.17f * std::cos(angle), 0.02f + 0.2f * std::sin(angle), 0}, {0.03f, 0.03f, 0.03f}, black));
    }
    return {"KitchenKettle", {{"Kettle", Merge(parts), Surface("enamel", {1, 1, 1, 1}, 0.1f, 0.3f), {}}}};
}

Model Plant() {
    // A terracotta pot, centred where the set's pot stands, with a bushy plant growing out of it.
    const Colour clay{0.75f, 0.42f, 0.28f, 1};
    const std::vector<ProfilePoint> pot = {
        {0, -0.16f, clay},
        {0.11f, -0.16f, clay},
        {0.11f, -0.16f, clay},
        {0.14f, 0.08f, clay},
        {0.14f, 0.08f, clay},
        {0.165f, 0.09f, clay},
        {0.165f, 0.16f, clay},
        {0.165f, 0.16f, clay},
        {0.145f, 0.16f, clay},
        {0.145f, 0.16f, {0.3f, 0.2f, 0.12f, 1}},
        {0.14f, 0.14f, {0.3f, 0.2f, 0.12f, 1}},
        {0, 0.14f, {0.3f, 0.2f, 0.12f, 1}},
    };
    std::vector<Mesh> parts = {Lathe(pot, 28)};
    for (int i = 0; i < 11; ++i) {
        // Turns of 137.5 degrees spread the leaves without lining any up: the first four come at
        // 0, 137.5, 275 and 52.5. The lean cycles through 25, 37, 49 and 61 degrees.
        const float turn = static_cast<float>(i) * 137.5f;
        const float lean = 25.0f + static_cast<float>((i * 5) % 4) * 12.0f;
        const float shade = 0.85f + 0.15f * static_cast<float>(i % 3) / 2.0f;
        const std::array<float, 4> tilt = AxisAngle({std::cos(turn * kPi / 180), 0, std::sin(turn * kPi / 180)}, lean);
        // Each leaf leans out from the soil, its centre halfway up its length.
        const float reach = 0.18f;
        const Vec3 up{0, reach, 0};
        const Mesh leaf = Lump(up, {0.06f, reach, 0.025f}, {0.28f * shade, 0.58f * shade, 0.28f * shade, 1});
        // The leaf's foot is at the origin while it is tilted, so it swings about its foot and not
        // its centre. The foot then moves to 0.15, just below the pot's rim at 0.16.
        parts.push_back(Placed(leaf, At({0, 0.15f, 0}, tilt)));
    }
    // Fills the middle that the leaves lean away from.
    parts.push_back(Lump({0, 0.33f, 0}, {0.14f, 0.12f, 0.14f}, {0.3f, 0.62f, 0.3f, 1}));
    return Matte("KitchenPlant", Merge(parts), 0.6f);
}

}  // namespace

// Builds the models afresh on each call and returns them in the order listed; a new builder has no
// effect until it is added here.
std::vector<Model> KitchenModels() {
    return {Floor(), BackWall(), Window(), WindowView(), Clock(), Shelf(), Counter(), Worktop(), Kettle(), Plant()};
}

}  // namespace models
