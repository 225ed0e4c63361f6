/*
 * Checks the state that rendering components keep, without drawing anything: material colours,
 * whether a light shines, what a light room contains, and the particles of a particle system. The
 * fixture loads one small scene and one template, and the tests change components directly or step
 * the world by fixed frames and read the state back. The particle tests rest on exact frame
 * arithmetic, so the scene's numbers and the frame length have to be changed together. The last
 * test feeds bad field values to the loader and reads its error message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Light.h"
#include "platform/render/LightRoom.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using testing::HasSubstr;

// One sixteenth of a second is exact in binary floating point, so adding frames up gives no
// rounding error: 8 frames make exactly 0.5 s and 16 make exactly 1 s. The particle counts below
// depend on that.
constexpr float kFrame = 0.0625f;

class RenderStateTest : public ::testing::Test {
protected:
    // The render types are registered first because the template and the scene name them in their
    // JSON.
    void SetUp() override {
        render::RegisterRenderTypes();
        test.AddTemplate("Popcorn", R"({ "object": { "components": [
            { "type": "MeshRenderer", "fields": { "mesh": "sphere", "materialColors": [ [1, 1, 1, 1], [1, 0.9, 0.2, 1] ] } } ],
            "children": [ { "name": "Husk", "components": [ { "type": "MeshRenderer" } ] } ] } })");
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Lamp", "components": [ { "type": "Light", "fields": { "type": "spot", "range": 4 } } ] },
            { "name": "Oven", "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [2, 1, 1], "components": [
                { "type": "LightRoom", "fields": { "center": [0, 1, 0.5], "size": [2, 2, 1] } } ] },
            { "name": "Sparks", "position": [0, 2, 0], "components": [ { "type": "ParticleSystem", "fields": {
                "duration": 1, "emissionRate": 10, "burstCount": 5, "lifetime": 0.5, "startSpeed": 2 } } ] } ] })");
    }

    // Dereferences without a check, which holds as long as the scene keeps an object named Sparks
    // with this component.
    render::ParticleSystem& Sparks() { return *test.Find("Sparks").GetComponent<render::ParticleSystem>(); }

    testing_support::TestWorld test;
};

TEST_F(RenderStateTest, RecolouringACopysMaterialsLeavesTheTemplateAndOtherCopiesAlone) {
    engine::TemplateRef popcorn = test.Template("Popcorn");
    engine::GameObject& first = *test.World().Instantiate(*popcorn, {}, engine::Quaternion::Identity());
    engine::GameObject& second = *test.World().Instantiate(*popcorn, {}, engine::Quaternion::Identity());

    const Color black{0, 0, 0, 1};
    // The list covers the object itself as well as its children, as the checks on both first and
    // its Husk at the end show.
    for (auto* renderer : first.GetComponentsInChildren<render::MeshRenderer>()) {
        // Taken by reference, so the assignment changes the copy's own list of colours; a plain
        // Color would alter a temporary and the test would prove nothing.
        for (Color& material : renderer->GetMaterials()) {
            material = black;
        }
    }

    const auto& original = *popcorn->Root().GetComponent<render::MeshRenderer>();
    EXPECT_THAT(original.materialColors, testing::ElementsAre(Color{1, 1, 1, 1}, Color{1, 0.9f, 0.2f, 1}));
    // Husk has no materialColors in the template, so its expected colour is the default one;
    // front() also needs the default list to hold at least one entry.
    EXPECT_EQ(popcorn->Root().Find("Husk")->GetComponent<render::MeshRenderer>()->materialColors.front(), Color{});
    EXPECT_EQ(second.GetComponent<render::MeshRenderer>()->GetMaterial(), (Color{1, 1, 1, 1}));
    // Looking at the second material shows that the whole list was recoloured and not just the
    // entry GetMaterial returns.
    EXPECT_EQ(first.GetComponent<render::MeshRenderer>()->GetMaterials()[1], black);
    EXPECT_EQ(first.Find("Husk")->GetComponent<render::MeshRenderer>()->GetMaterial(), black);
}

TEST_F(RenderStateTest, ALightShinesWhileEnabledOnAnActiveObject) {
    auto& lamp = *test.Find("Lamp").GetComponent<render::Light>();
    EXPECT_TRUE(lamp.IsShining());
    EXPECT_EQ(lamp.GetLightType(), render::LightType::Spot);
    lamp.SetEnabled(false);
    EXPECT_FALSE(lamp.IsShining());
    // Enabled again before the object is switched off, so that the last check depends on the
    // inactive object alone.
    lamp.SetEnabled(true);
    test.Find("Lamp").SetActive(false);
    EXPECT_FALSE(lamp.IsShining());
}

TEST_F(RenderStateTest, ALightRoomsBoxTurnsAndScalesWithItsObject) {
    const auto& room = *test.Find("Oven").GetComponent<render::LightRoom>();
    // Turned a quarter about y, the box's local x (two units wide, scaled to four) runs along world -z
    // and its local z (one unit from 0 to 1 in front of the object) along world +x.
    struct Case {
        engine::Vector3 world;
        bool inside;
    };
    // The box's centre is its local (0, 1, 0.5): the half unit of z turns into +x and is added to
    // the object's x of 1, which gives world (1.5, 1, 0). The box therefore spans x from 1 to 2, y
    // from 0 to 2 and z from -2 to 2, and the rows probe just inside or outside those limits.
    const Case cases[] = {
        {{1.5f, 1.0f, 0.0f}, true},      // the centre
        {{1.5f, 1.0f, 1.9f}, true},      // near the end of the scaled width
        {{1.5f, 1.0f, 2.1f}, false},     // past it
        {{0.9f, 1.0f, 0.0f}, false},     // behind the object
        {{1.99f, 1.99f, -1.99f}, true},  // just inside a corner
        {{1.5f, -0.1f, 0.0f}, false},    // below the floor
    };
    for (const Case& c : cases) {
        EXPECT_EQ(room.Contains(c.world), c.inside) << c.world.x << " " << c.world.y << " " << c.world.z;
    }
    EXPECT_TRUE(room.IsClosed());
}

TEST_F(RenderStateTest, PlayEmitsABurstThenAStreamForItsDurationAndPlaysUntilTheLastParticleDies) {
    render::ParticleSystem& sparks = Sparks();
    EXPECT_FALSE(sparks.IsPlaying());
    sparks.Play();
    EXPECT_TRUE(sparks.IsPlaying());
    ASSERT_EQ(sparks.Particles().size(), 5u) << "the burst comes at once";
    // No frame has run yet, so the particles still sit at the emitter and keep their start speed
    // of 2; just the direction differs from one to the next, hence the check on length.
    for (const render::Particle& particle : sparks.Particles()) {
        EXPECT_EQ(particle.position, (engine::Vector3{0, 2, 0}));
        EXPECT_NEAR(particle.velocity.Length(), 2.0f, 1e-5f);
        EXPECT_GE(particle.velocity.y, 0.0f) << "into the half sphere above the emitter";
    }

    // Frames of 1/16 s: the stream adds 0.625 particles a frame and a particle lives 8 frames.
    test.Step(6, kFrame);
    // Six frames give 6 x 0.625 = 3.75 stream particles, of which three are whole; the fraction is
    // carried on. With the burst of five that makes eight, and none has reached its eighth frame.
    EXPECT_EQ(sparks.Particles().size(), 8u) << "the burst and three of the stream";
    test.Step(10, kFrame);
    EXPECT_FALSE(sparks.IsEmitting()) << "one second of emission is over";
    EXPECT_TRUE(sparks.IsPlaying());
    // By frame 16 the stream has emitted ten. The burst and the five that came out in frames 1 to
    // 8 are dead, which leaves five.
    EXPECT_EQ(sparks.Particles().size(), 5u) << "what the last half second emitted";
    test.Step(7, kFrame);
    // The running total of 0.625 a frame reaches 9 in frame 15 and 10 in frame 16. At frame 23 the
    // ninth particle has lived its eight frames and the tenth has one to go.
    EXPECT_EQ(sparks.Particles().size(), 1u);
    EXPECT_TRUE(sparks.IsPlaying());
    test.Step(1, kFrame);
    EXPECT_TRUE(sparks.Particles().empty());
    EXPECT_FALSE(sparks.IsPlaying()) << "done when the last particle died";
}

TEST_F(RenderStateTest, ParticlesFollowGameTimeAndStopOrDisableEndPlaying) {
    test.World().SetGameSpeed(2.0f);
    render::ParticleSystem& sparks = Sparks();
    sparks.loop = true;
    sparks.Play();
    test.Step(3, kFrame);  // 3/16 s of real time, twice that of game time
    const render::Particle& oldest = sparks.Particles().front();
    // Three frames are 0.1875 s, doubled by the game speed to 0.375 s; at speed 2 the burst
    // particle has flown 0.75. That is still within its 0.5 s life, so it is there to be measured.
    EXPECT_NEAR((oldest.position - engine::Vector3{0, 2, 0}).Length(), 0.75f, 1e-5f);

    // Fifty frames at double speed are 6.25 s of game time, well past the duration of 1 s that
    // would end a system that does not loop.
    test.Step(50, kFrame);
    EXPECT_TRUE(sparks.IsEmitting()) << "a looping system emits on";
    sparks.Stop();
    // Stop ends playing at once while particles are still alive, unlike running out of duration,
    // where IsPlaying holds until the last one dies.
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_FALSE(sparks.Particles().empty()) << "live particles fly on after a stop";

    sparks.Play();
    // Deactivating the object drops the live particles too, where Stop leaves them flying.
    test.Find("Sparks").SetActive(false);
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_TRUE(sparks.Particles().empty()) << "a hidden system shows nothing";
}

TEST_F(RenderStateTest, EmissionPausesAtTheParticleCap) {
    render::ParticleSystem& sparks = Sparks();
    sparks.maxParticles = 3;
    sparks.burstCount = 10;
    // The burst itself is cut to the cap: ten are asked for and three appear.
    sparks.Play();
    EXPECT_EQ(sparks.Particles().size(), 3u);
    // Five frames are 0.3125 s, shorter than the 0.5 s life, so no particle dies to make room and
    // the three the stream would add have to be held back.
    test.Step(5, kFrame);
    EXPECT_EQ(sparks.Particles().size(), 3u);

    // A rate set by code far past the authored bound still emits a whole number up to the cap.
    sparks.loop = true;
    // Shorter than one frame, so particles can die and be replaced within the two steps below.
    sparks.lifetime = 0.01f;
    // Close to the largest float. One frame of it is about 1.9e37 particles, far beyond a 64-bit
    // integer, and converting such a float to an integer before limiting it would be undefined
    // behaviour.
    sparks.emissionRate = 3e38f;
    test.Step(2, kFrame);
    EXPECT_EQ(sparks.Particles().size(), 3u);
}

TEST_F(RenderStateTest, AParticleTurnsItsColourSizeAndAngleOverItsLifeAndFallsByItsAcceleration) {
    // Without the new fields a particle shows as it always did: start colour fading, start size.
    render::ParticleSystem& sparks = Sparks();
    EXPECT_EQ(sparks.Blend(), render::ParticleBlend::Alpha);
    sparks.Play();
    test.Step(2, kFrame);
    const render::Particle& spark = sparks.Particles().front();
    EXPECT_EQ(spark.angle, 0.0f);
    EXPECT_EQ(spark.spin, 0.0f);
    // Two frames are 0.125 s, a quarter of the 0.5 s life, so alpha has dropped from 1 to 0.75.
    EXPECT_NEAR(sparks.ColorOf(spark).a, 0.75f, 1e-5f);
    EXPECT_EQ(sparks.ColorOf(spark).r, 1.0f);
    EXPECT_FLOAT_EQ(sparks.SizeOf(spark), sparks.startSize);

    test.AddScene("Fire", R"({ "objects": [ { "name": "Fire", "components": [ { "type": "ParticleSystem", "fields": {
        "burstCount": 2, "emissionRate": 0, "lifetime": 1, "startSpeed": 0, "startSize": 0.2,
        "startColor": [2, 1, 0.5, 1], "endTint": [0.5, 0.2, 0, 1], "endScale": 3, "acceleration": [0, -2, 0],
        "startRotation": 30, "rotationSpeed": 100, "sprite": "fire", "blend": "additive" } } ] } ] })");
    // LoadScene returns an empty string on success and the error text otherwise, so a failure here
    // prints its reason.
    ASSERT_EQ(test.LoadScene("Fire"), "");
    auto& fire = *test.Find("Fire").GetComponent<render::ParticleSystem>();
    EXPECT_EQ(fire.Blend(), render::ParticleBlend::Additive);
    fire.Play();
    ASSERT_EQ(fire.Particles().size(), 2u);
    // Kept aside because the particles' angles change as they turn, and the check at half life
    // needs the angle they started from.
    std::vector<float> startAngles;
    for (const render::Particle& particle : fire.Particles()) {
        EXPECT_EQ(fire.ColorOf(particle), (Color{2, 1, 0.5f, 1})) << "newborn: its start colour";
        EXPECT_FLOAT_EQ(fire.SizeOf(particle), 0.2f);
        EXPECT_LE(std::abs(particle.angle), 30.0f);
        startAngles.push_back(particle.angle);
    }
    // The product of two spins is below zero just when their signs differ, so this also fails if
    // either particle does not turn at all.
    EXPECT_LT(fire.Particles()[0].spin * fire.Particles()[1].spin, 0.0f) << "neighbours turn opposite ways";

    test.Step(8, kFrame);  // half its life
    const render::Particle& half = fire.Particles().front();
    // The tint runs from 1 to endTint and multiplies the start colour. Halfway, red is 2 x 0.75 =
    // 1.5, green is 1 x 0.6 and blue is 0.5 x 0.5 = 0.25.
    const Color c = fire.ColorOf(half);
    EXPECT_NEAR(c.r, 2.0f * 0.75f, 1e-5f);
    EXPECT_NEAR(c.g, 1.0f * 0.6f, 1e-5f);
    EXPECT_NEAR(c.b, 0.5f * 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f) << "and it fades out as before";
    // Halfway from scale 1 to endScale 3 is 2, and twice the start size of 0.2 is 0.4. The
    // velocity below is -2 x 0.5 s = -1, from a start speed of zero.
    EXPECT_NEAR(fire.SizeOf(half), 0.4f, 1e-5f);
    EXPECT_NEAR(half.velocity.y, -1.0f, 1e-5f);
    // Just the direction of the fall is checked, since the distance depends on how the frames are
    // summed up.
    EXPECT_LT(half.position.y, 0.0f);
    EXPECT_NEAR(half.angle - startAngles[0], half.spin * 0.5f, 1e-3f);
    // The spin varies from particle to particle; the test allows half to one and a half times the
    // authored rotationSpeed of 100, in either direction.
    EXPECT_GE(std::abs(half.spin), 50.0f);
    EXPECT_LE(std::abs(half.spin), 150.0f);
}

TEST_F(RenderStateTest, BadAuthoredValuesStopTheLoadNamingTheField) {
    struct Case {
        const char* component;
        const char* message;
    };
    // Several rows sit right on a limit that is excluded: a size of 0, a field of view of 180, and
    // a far plane equal to the near one. Messages are matched as substrings, so some rows give
    // just the field's name.
    const Case cases[] = {
        {R"({ "type": "Light", "fields": { "type": "neon" } })",
         "field \"type\": \"neon\" is not one of point, directional, spot"},
        {R"({ "type": "Light", "fields": { "range": -1 } })", "field \"range\": must not be negative"},
        {R"({ "type": "LightRoom", "fields": { "size": [1, 0, 1] } })",
         "field \"size\": must be above zero along x, y and z"},
        {R"({ "type": "LightRoom", "fields": { "size": [1, 1, -2] } })", "field \"size\""},
        {R"({ "type": "ParticleSystem", "fields": { "lifetime": -1 } })", "field \"lifetime\": must not be negative"},
        {R"({ "type": "ParticleSystem", "fields": { "maxParticles": -1 } })",
         "field \"maxParticles\": must be from 0 to 10000"},
        {R"({ "type": "ParticleSystem", "fields": { "maxParticles": 2147483647 } })",
         "field \"maxParticles\": must be from 0 to 10000"},
        {R"({ "type": "ParticleSystem", "fields": { "emissionRate": 1e30 } })",
         "field \"emissionRate\": must be from 0 to 10000 particles a second"},
        {R"({ "type": "ParticleSystem", "fields": { "emissionRate": -1 } })", "field \"emissionRate\""},
        {R"({ "type": "ParticleSystem", "fields": { "blend": "glow" } })",
         "field \"blend\": \"glow\" is not one of alpha, additive"},
        {R"({ "type": "ParticleSystem", "fields": { "endScale": -0.5 } })", "field \"endScale\": must not be negative"},
        {R"({ "type": "ParticleSystem", "fields": { "sprite": 3 } })", "field \"sprite\": expected"},
        {R"({ "type": "Camera", "fields": { "fieldOfView": 180 } })",
         "field \"fieldOfView\": must be between 0 and 180"},
        {R"({ "type": "Camera", "fields": { "nearClipPlane": 5, "farClipPlane": 5 } })",
         "field \"farClipPlane\": must be beyond nearClipPlane"},
    };
    for (const Case& c : cases) {
        // The scene is added again under the same name for each row, and the load has to pick up
        // the newest text.
        test.AddScene("Bad",
                      std::string(R"({ "objects": [ { "name": "Thing", "components": [ )") + c.component + " ] } ] }");
        const std::string message = test.LoadScene("Bad");
        EXPECT_THAT(message, HasSubstr(c.message)) << c.component;
        // The message must also name the object, so that an author can find the bad value in a
        // large scene.
        EXPECT_THAT(message, HasSubstr("Thing")) << c.component;
    }
}

}  // namespace
