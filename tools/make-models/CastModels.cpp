#include <cmath>

#include "SetModels.h"
#include "Shapes.h"

namespace models {

namespace {

const Colour kShirt{0.96f, 0.96f, 0.94f, 1};
const Colour kGold{0.95f, 0.78f, 0.3f, 1};

// How a character dresses and stands. Body coordinates: the feet on y = -0.6, the neck's top at 0.64
// (the head, a separate object, sits on it), the front towards -z.
struct Outfit {
    const char* name;
    Colour top;       ///< jacket, jumper or coat, and its sleeves
    Colour lower;     ///< the top's part below the waist: a skirt, or the coat again
    Colour trousers;  ///< the legs; with bareShins only down to the knee
    Colour shoes;
    Colour skin;
    float girth;  ///< the torso's radius at the belly
    float hem;    ///< where the top ends, above the ankles
    float flare;  ///< the hem's radius over the girth: coats and skirts swing out
    bool bareShins = false;
};

// The depth of the torso's front at height y and side offset x, for sewing things onto it.
float FrontAt(const Outfit& outfit, float x, float y) {
    const float radius = outfit.girth * (y > 0.3f ? 0.9f : y > -0.1f ? 0.98f : 0.5f * (1.0f + outfit.flare));
    return -0.8f * std::sqrt(std::max(radius * radius - x * x, 0.0f));
}

Mesh Arm(const Outfit& outfit, float side) {
    const Vec3 shoulder{side * outfit.girth * 0.82f, 0.38f, 0};
    const Vec3 hand{side * (outfit.girth + 0.1f), -0.12f, -0.04f};
    const float dx = hand.x - shoulder.x;
    const float dy = hand.y - shoulder.y;
    const float length = std::hypot(dx, dy);
    const auto hang = AxisAngle({0, 0, 1}, std::atan2(dx, -dy) * 180.0f / kPi);
    const Vec3 middle{(shoulder.x + hand.x) * 0.5f, (shoulder.y + hand.y) * 0.5f + 0.03f, -0.02f};
    const Vec3 wrist{hand.x - dx * 0.12f, hand.y - dy * 0.12f + 0.02f, -0.035f};
    return Merge({
        Lump(shoulder, {0.078f, 0.078f, 0.078f}, outfit.top),
        Lump(middle, {0.068f, length * 0.5f, 0.068f}, outfit.top, hang),
        Lump(wrist, {0.062f, 0.025f, 0.062f}, outfit.top, hang),
        Lump({hand.x, hand.y - 0.02f, hand.z}, {0.05f, 0.07f, 0.055f}, outfit.skin),
        Lump({hand.x - side * 0.02f, hand.y, hand.z - 0.045f}, {0.022f, 0.035f, 0.022f}, outfit.skin),
    });
}

Mesh Leg(const Outfit& outfit, float side) {
    const float top = outfit.hem + 0.08f;
    std::vector<ProfilePoint> profile;
    if (outfit.bareShins) {
        profile = {{0.07f, -0.56f, outfit.skin},     {0.075f, -0.3f, outfit.skin}, {0.075f, -0.3f, outfit.trousers},
                   {0.095f, -0.3f, outfit.trousers}, {0.1f, top, outfit.trousers}, {0, top, outfit.trousers}};
    } else {
        profile = {{0.08f, -0.56f, outfit.trousers}, {0.088f, top, outfit.trousers}, {0, top, outfit.trousers}};
    }
    return Merge({Placed(Lathe(profile, 16), At({side * 0.11f, 0, 0})),
                  Lump({side * 0.11f, -0.56f, -0.045f}, {0.085f, 0.048f, 0.13f}, outfit.shoes)});
}

Model Body(const Outfit& outfit, std::vector<Mesh> extras) {
    const float g = outfit.girth;
    const float hemRadius = g * outfit.flare;
    std::vector<ProfilePoint> torso = {
        {0, outfit.hem, outfit.lower},
        {hemRadius, outfit.hem, outfit.lower},
        {hemRadius, outfit.hem, outfit.lower},
        {g * 0.98f, -0.1f, outfit.lower},
        {g * 0.98f, -0.1f, outfit.top},
        {g, 0.1f, outfit.top},
        {g * 0.97f, 0.3f, outfit.top},
        {g * 0.93f, 0.42f, outfit.top},
        {g * 0.75f, 0.51f, outfit.top},
        {0.11f, 0.56f, outfit.top},
        {0, 0.57f, outfit.top},
    };
    std::vector<Mesh> parts = {
        Placed(Lathe(torso, 28), At({}, {0, 0, 0, 1}, {1, 1, 0.8f})),
        Lathe({{0.075f, 0.46f, outfit.skin}, {0.075f, 0.64f, outfit.skin}}, 12),
        Arm(outfit, 1),
        Arm(outfit, -1),
        Leg(outfit, 1),
        Leg(outfit, -1),
    };
    parts.insert(parts.end(), extras.begin(), extras.end());
    return Matte(outfit.name, Merge(parts), 0.75f);
}

// What shows in the open neck of a jacket or a coat: a V down the chest.
Mesh Vee(const Outfit& outfit, const Colour& colour) {
    // Drawn in the x-z plane, then stood up to face the camera.
    const Mesh vee = Painted(Extrude({{-0.075f, 0.47f}, {0.075f, 0.47f}, {0, 0.24f}}, 0, 0.004f), colour);
    return Placed(vee, At({0, 0, FrontAt(outfit, 0, 0.3f) - 0.002f}, AxisAngle({1, 0, 0}, -90)));
}

// A shirt's open collar showing down the chest in a V, with a tie down it.
std::vector<Mesh> ShirtAndTie(const Outfit& outfit, const Colour& tie) {
    return {Vee(outfit, kShirt), Box({0, 0.33f, FrontAt(outfit, 0, 0.3f) - 0.01f}, {0.045f, 0.2f, 0.01f}, tie),
            Lump({0, 0.44f, FrontAt(outfit, 0, 0.3f) - 0.01f}, {0.03f, 0.025f, 0.012f}, tie)};
}

// Small balls down the front, a little apart.
std::vector<Mesh> Buttons(const Outfit& outfit, float x, std::initializer_list<float> heights, const Colour& colour) {
    std::vector<Mesh> buttons;
    for (const float y : heights)
        buttons.push_back(Lump({x, y, FrontAt(outfit, x, y)}, {0.018f, 0.018f, 0.01f}, colour));
    return buttons;
}

// Beads hanging in an arc across the front, from one side to the other.
std::vector<Mesh> Beads(const Outfit& outfit, float width, float y, float droop, float size, const Colour& colour) {
    std::vector<Mesh> beads;
    for (int i = 0; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f * 2.0f - 1.0f;
        const float x = width * t;
        const float at = y - droop * (1.0f - t * t);
        beads.push_back(Lump({x, at, FrontAt(outfit, x, at) - size * 0.5f}, {size, size, size}, colour));
    }
    return beads;
}

Model You() {
    const Outfit outfit{"CastYou",
                        {0.2f, 0.58f, 0.62f, 1},
                        {0.2f, 0.58f, 0.62f, 1},
                        {0.25f, 0.35f, 0.6f, 1},
                        {0.95f, 0.95f, 0.95f, 1},
                        {0.96f, 0.8f, 0.66f, 1},
                        0.28f,
                        -0.2f,
                        1.0f};
    const Colour darker{0.16f, 0.48f, 0.52f, 1};
    return Body(outfit,
                {
                    // A hoodie: its hood behind the neck, the pouch pocket and the drawstrings.
                    Lump({0, 0.5f, 0.13f}, {0.2f, 0.1f, 0.12f}, darker),
                    Lump({0, -0.04f, FrontAt(outfit, 0, -0.04f) + 0.01f}, {0.15f, 0.08f, 0.02f}, darker),
                    Box({0.05f, 0.35f, FrontAt(outfit, 0.05f, 0.35f) - 0.006f}, {0.014f, 0.16f, 0.01f}, kShirt),
                    Box({-0.05f, 0.35f, FrontAt(outfit, 0.05f, 0.35f) - 0.006f}, {0.014f, 0.16f, 0.01f}, kShirt),
                });
}

Model Grimsby() {
    // Portly, in a long grey frock coat, a watch chain across the waistcoat.
    const Outfit outfit{"CastGrimsby",
                        {0.42f, 0.42f, 0.48f, 1},
                        {0.42f, 0.42f, 0.48f, 1},
                        {0.28f, 0.28f, 0.32f, 1},
                        {0.08f, 0.08f, 0.09f, 1},
                        {0.9f, 0.78f, 0.7f, 1},
                        0.33f,
                        -0.36f,
                        1.06f};
    std::vector<Mesh> extras = ShirtAndTie(outfit, {0.55f, 0.1f, 0.12f, 1});
    for (Mesh& part : Buttons(outfit, 0, {0.12f, 0.0f, -0.12f}, kGold)) extras.push_back(std::move(part));
    for (Mesh& part : Beads(outfit, 0.14f, 0.06f, 0.06f, 0.009f, kGold)) extras.push_back(std::move(part));
    return Body(outfit, std::move(extras));
}

Model Pip() {
    // A courier: red polo with a yellow stripe, shorts, and the parcel satchel on its strap.
    const Outfit outfit{"CastPip",
                        {0.86f, 0.28f, 0.2f, 1},
                        {0.86f, 0.28f, 0.2f, 1},
                        {0.2f, 0.25f, 0.4f, 1},
                        {0.95f, 0.95f, 0.95f, 1},
                        {0.96f, 0.8f, 0.66f, 1},
                        0.26f,
                        -0.2f,
                        1.0f,
                        true};
    const Colour yellow{0.98f, 0.8f, 0.2f, 1};
    const Colour leather{0.45f, 0.28f, 0.15f, 1};
    return Body(outfit, {
                            Placed(Ring(outfit.girth * 0.99f, 0.018f, yellow, 28),
                                   At({0, 0.2f, 0}, {0, 0, 0, 1}, {1, 1, 0.8f})),
                            Placed(Box({}, {0.05f, 0.78f, 0.012f}, leather),
                                   At({0.02f, 0.12f, FrontAt(outfit, 0, 0.12f) - 0.02f}, AxisAngle({0, 0, 1}, 35))),
                            Box({0.13f, -0.2f, FrontAt(outfit, 0.13f, -0.2f) - 0.04f}, {0.24f, 0.19f, 0.07f}, leather),
                            Box({0.13f, -0.14f, FrontAt(outfit, 0.13f, -0.2f) - 0.078f}, {0.245f, 0.08f, 0.01f},
                                {0.38f, 0.22f, 0.12f, 1}),
                        });
}

Model Priya() {
    // A lab coat to the knees over a blue top, pockets and a pen.
    const Colour coat{0.95f, 0.95f, 0.93f, 1};
    const Outfit outfit{
        "CastPriya", coat,   coat, {0.22f, 0.22f, 0.3f, 1}, {0.45f, 0.28f, 0.18f, 1}, {0.78f, 0.57f, 0.42f, 1},
        0.27f,       -0.42f, 1.12f};
    const Colour pocket{0.86f, 0.86f, 0.85f, 1};
    std::vector<Mesh> extras = {
        Vee(outfit, {0.3f, 0.6f, 0.75f, 1}),
        Box({0.13f, -0.22f, FrontAt(outfit, 0.13f, -0.22f) - 0.004f}, {0.11f, 0.1f, 0.01f}, pocket),
        Box({-0.13f, -0.22f, FrontAt(outfit, 0.13f, -0.22f) - 0.004f}, {0.11f, 0.1f, 0.01f}, pocket),
        Box({-0.12f, 0.24f, FrontAt(outfit, 0.12f, 0.24f) - 0.004f}, {0.08f, 0.07f, 0.01f}, pocket),
        Box({-0.1f, 0.28f, FrontAt(outfit, 0.12f, 0.24f) - 0.012f}, {0.014f, 0.1f, 0.012f}, {0.2f, 0.3f, 0.8f, 1}),
    };
    for (Mesh& part : Buttons(outfit, 0.03f, {0.2f, 0.05f, -0.1f}, {0.75f, 0.75f, 0.78f, 1}))
        extras.push_back(std::move(part));
    return Body(outfit, std::move(extras));
}

Model Agent() {
    // Broad in a black suit, a black tie and the company's lightning pin.
    const Colour black{0.08f, 0.08f, 0.1f, 1};
    const Outfit outfit{"CastAgent", black, black, black, {0.03f, 0.03f, 0.03f, 1}, {0.92f, 0.82f, 0.74f, 1},
                        0.31f,       -0.3f, 1.0f};
    std::vector<Mesh> extras = ShirtAndTie(outfit, {0.02f, 0.02f, 0.03f, 1});
    extras.push_back(Lump({0.14f, 0.33f, FrontAt(outfit, 0.14f, 0.33f) - 0.01f}, {0.022f, 0.03f, 0.01f},
                          {1.0f, 0.85f, 0.2f, 1}, AxisAngle({0, 0, 1}, 25)));
    return Body(outfit, std::move(extras));
}

Model Dot() {
    // A cardigan over a long skirt, a white collar and pearls.
    const Outfit outfit{"CastDot",
                        {0.58f, 0.3f, 0.72f, 1},
                        {0.42f, 0.2f, 0.55f, 1},
                        {0.9f, 0.8f, 0.75f, 1},
                        {0.5f, 0.15f, 0.2f, 1},
                        {0.95f, 0.82f, 0.72f, 1},
                        0.28f,
                        -0.46f,
                        1.22f};
    std::vector<Mesh> extras = {
        Lump({0.07f, 0.5f, FrontAt(outfit, 0.07f, 0.5f) + 0.02f}, {0.07f, 0.04f, 0.03f}, kShirt,
             AxisAngle({0, 0, 1}, -20)),
        Lump({-0.07f, 0.5f, FrontAt(outfit, 0.07f, 0.5f) + 0.02f}, {0.07f, 0.04f, 0.03f}, kShirt,
             AxisAngle({0, 0, 1}, 20)),
    };
    for (Mesh& part : Beads(outfit, 0.12f, 0.42f, 0.08f, 0.014f, {0.98f, 0.96f, 0.92f, 1}))
        extras.push_back(std::move(part));
    for (Mesh& part : Buttons(outfit, 0, {0.22f, 0.1f, -0.02f}, {0.95f, 0.85f, 0.4f, 1}))
        extras.push_back(std::move(part));
    return Body(outfit, std::move(extras));
}

// The head's pieces below sit around its centre, the face a ball of radius 0.28. The face and the
// hair are white, so each character's own skin and hair colour tints them.

Model Face() {
    const Colour cheek{1.0f, 0.82f, 0.82f, 1};
    return Matte("CastFace",
                 Merge({
                     Painted(Ellipsoid({0.28f, 0.28f, 0.28f}, 28, 16), kWhite),
                     Lump({0, -0.035f, -0.275f}, {0.042f, 0.038f, 0.04f}, kWhite),
                     Lump({0.272f, 0, 0.01f}, {0.035f, 0.075f, 0.05f}, kWhite),
                     Lump({-0.272f, 0, 0.01f}, {0.035f, 0.075f, 0.05f}, kWhite),
                     Lump({0.15f, -0.07f, -0.222f}, {0.055f, 0.035f, 0.012f}, cheek),
                     Lump({-0.15f, -0.07f, -0.222f}, {0.055f, 0.035f, 0.012f}, cheek),
                 }),
                 0.65f);
}

Model Eye() {
    // A ball of one unit across, which the eye's object squashes to its shape and Blink shuts; the
    // glint sits high on the camera's left of both eyes, as one light would put it.
    return Matte("CastEye",
                 Merge({Painted(Ellipsoid({0.5f, 0.5f, 0.5f}, 16, 10), {0.08f, 0.08f, 0.1f, 1}),
                        Lump({0.17f, 0.2f, -0.41f}, {0.13f, 0.13f, 0.08f}, kWhite)}),
                 0.2f);
}

Model ShortHair() {
    // A tousled mop with a fringe falling over the forehead.
    std::vector<Mesh> parts = {Lump({0, 0.12f, 0.04f}, {0.3f, 0.19f, 0.3f}, kWhite)};
    for (int i = 0; i < 5; ++i) {
        const float x = -0.16f + 0.08f * static_cast<float>(i);
        const float lift = i % 2 == 0 ? 0.0f : 0.02f;
        parts.push_back(Lump({x, 0.2f + lift, -0.2f}, {0.06f, 0.07f, 0.05f}, {0.92f, 0.92f, 0.92f, 1},
                             AxisAngle({0, 0, 1}, x * -120.0f)));
    }
    parts.push_back(Lump({0.03f, 0.31f, 0.02f}, {0.04f, 0.07f, 0.04f}, kWhite, AxisAngle({1, 0, 1}, 30)));
    return Matte("CastHairShort", Merge(parts), 0.8f);
}

Model SlickHair() {
    // Combed flat, parted on one side, a stiff wave at the front.
    return Matte(
        "CastHairSlick",
        Merge({Lump({0, 0.16f, 0.04f}, {0.292f, 0.15f, 0.292f}, kWhite),
               Lump({0.06f, 0.24f, -0.18f}, {0.17f, 0.06f, 0.09f}, {0.9f, 0.9f, 0.9f, 1}, AxisAngle({0, 0, 1}, -12)),
               Box({-0.1f, 0.28f, -0.05f}, {0.012f, 0.01f, 0.3f}, {0.6f, 0.6f, 0.6f, 1})}),
        0.3f);
}

Model BunHair() {
    return Matte(
        "CastHairBun",
        Merge({Lump({0, 0.11f, 0.07f}, {0.3f, 0.21f, 0.3f}, kWhite),
               Lump({0, 0.34f, 0.12f}, {0.13f, 0.12f, 0.13f}, kWhite),
               Placed(Ring(0.1f, 0.02f, {0.85f, 0.85f, 0.85f, 1}, 16), At({0, 0.27f, 0.1f}, AxisAngle({1, 0, 0}, -20))),
               Lump({0.2f, 0.1f, -0.16f}, {0.05f, 0.1f, 0.04f}, kWhite, AxisAngle({0, 0, 1}, 25)),
               Lump({-0.2f, 0.1f, -0.16f}, {0.05f, 0.1f, 0.04f}, kWhite, AxisAngle({0, 0, 1}, -25))}),
        0.7f);
}

Model Moustache() {
    // A handlebar, curled up at both ends; it sits just in front of the upper lip.
    std::vector<Mesh> parts;
    for (const float side : {1.0f, -1.0f}) {
        parts.push_back(Lump({side * 0.065f, 0, 0}, {0.075f, 0.032f, 0.025f}, kWhite, AxisAngle({0, 0, 1}, side * 12)));
        parts.push_back(
            Lump({side * 0.14f, 0.025f, 0.01f}, {0.025f, 0.035f, 0.02f}, kWhite, AxisAngle({0, 0, 1}, side * -30)));
    }
    return Matte("CastMoustache", Merge(parts), 0.9f);
}

Model TopHat() {
    const Colour black{0.09f, 0.09f, 0.1f, 1};
    const Colour band{0.5f, 0.12f, 0.15f, 1};
    const std::vector<ProfilePoint> crown = {
        {0.2f, 0.22f, band},  {0.2f, 0.3f, band},   {0.2f, 0.3f, black}, {0.21f, 0.6f, black},
        {0.21f, 0.6f, black}, {0.2f, 0.64f, black}, {0, 0.645f, black},
    };
    const std::vector<ProfilePoint> brim = {
        {0, 0.21f, black},      {0.3f, 0.21f, black},  {0.33f, 0.225f, black},
        {0.335f, 0.24f, black}, {0.3f, 0.232f, black}, {0, 0.232f, black},
    };
    return {"CastTopHat",
            {{"Hat",
              Merge({SmoothNormals(Lathe(crown, 28), 50.0f), Lathe(brim, 28)}),
              Surface("felt", {1, 1, 1, 1}, 0.0f, 0.55f),
              {}}}};
}

Model Cap() {
    // A courier's cap: a dome over the crown, a peak over the eyes and a button on top.
    const Colour red{0.72f, 0.16f, 0.13f, 1};
    std::vector<ProfilePoint> dome;
    for (int i = 0; i <= 8; ++i) {
        const float angle = kPi * 0.5f * static_cast<float>(i) / 8.0f;
        dome.push_back({i == 8 ? 0.0f : 0.298f * std::cos(angle), 0.1f + 0.22f * std::sin(angle), red});
    }
    return Matte(
        "CastCap",
        Merge({Lathe(dome, 28), Lump({0, 0.32f, 0}, {0.03f, 0.02f, 0.03f}, red),
               Lump({0, 0.14f, -0.3f}, {0.2f, 0.018f, 0.13f}, {0.65f, 0.14f, 0.11f, 1}, AxisAngle({1, 0, 0}, -8)),
               Lump({0, 0.2f, -0.27f}, {0.045f, 0.045f, 0.006f}, {1.0f, 0.82f, 0.2f, 1})}),
        0.8f);
}

// Two lenses side by side facing -z, each in a rim, joined by a bridge; without glass depth, rims alone
// so the eyes behind show.
Mesh Spectacles(float lens, float rimTube, const Colour& rim, const Colour& glass, float glassDepth) {
    std::vector<Mesh> parts;
    for (const float side : {1.0f, -1.0f}) {
        parts.push_back(Placed(Ring(lens, rimTube, rim, 20), At({side * 0.1f, 0, 0}, AxisAngle({1, 0, 0}, -90))));
        if (glassDepth > 0) parts.push_back(Lump({side * 0.1f, 0, 0.002f}, {lens, lens * 0.95f, glassDepth}, glass));
    }
    parts.push_back(Box({0, 0.01f, 0}, {0.2f - 2 * lens, rimTube * 1.6f, rimTube * 1.6f}, rim));
    return Merge(parts);
}

Model Goggles() {
    // Lab goggles pushed up onto the forehead, on a strap.
    Mesh goggles = Merge({Spectacles(0.075f, 0.018f, {0.3f, 0.62f, 0.88f, 1}, {0.75f, 0.92f, 1.0f, 1}, 0.012f),
                          Box({0.225f, 0, 0.03f}, {0.08f, 0.05f, 0.02f}, {0.2f, 0.22f, 0.25f, 1}),
                          Box({-0.225f, 0, 0.03f}, {0.08f, 0.05f, 0.02f}, {0.2f, 0.22f, 0.25f, 1})});
    return {"CastGoggles", {{"Goggles", std::move(goggles), Surface("plastic", {1, 1, 1, 1}, 0.0f, 0.25f), {}}}};
}

Model Sunglasses() {
    const Colour black{0.03f, 0.03f, 0.04f, 1};
    Mesh shades =
        Merge({Lump({0.1f, 0, 0}, {0.09f, 0.055f, 0.015f}, black), Lump({-0.1f, 0, 0}, {0.09f, 0.055f, 0.015f}, black),
               Box({0, 0.02f, 0}, {0.06f, 0.015f, 0.015f}, black)});
    return {"CastSunglasses", {{"Sunglasses", std::move(shades), Surface("lenses", {1, 1, 1, 1}, 0.3f, 0.1f), {}}}};
}

Model Glasses() {
    return {"CastGlasses",
            {{"Glasses", Spectacles(0.065f, 0.008f, kGold, kGold, 0), Surface("gold", {1, 1, 1, 1}, 0.8f, 0.3f), {}}}};
}

}  // namespace

std::vector<Model> CastModels() {
    return {You(),     Grimsby(),   Pip(),    Priya(), Agent(),   Dot(),        Face(),    ShortHair(), SlickHair(),
            BunHair(), Moustache(), TopHat(), Cap(),   Goggles(), Sunglasses(), Glasses(), Eye()};
}

}  // namespace models
