/*
 * Checks how live particles are gathered into draws. One scene holds five systems that differ in
 * sprite, blend and burst size, and the batches made from its world are compared in order, then
 * counted again after one system is hidden.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/ParticleRenderer.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/TestWorld.h"

namespace {

using render::ParticleBlend;

TEST(ParticleBatches, ParticlesGroupByBlendAndSpriteWithTheLaidOverOnesFirst) {
    render::RegisterRenderTypes();
    testing_support::TestWorld test;
    // No particles are emitted over time, so each system's live count is its burstCount. The
    // shared fields end in a comma, so the caller has to add at least one more.
    const auto system = [](const char* name, const char* fields) {
        return std::string(R"({ "name": ")") + name + R"(", "components": [ { "type": "ParticleSystem", "fields": {
            "playOnAwake": true, "emissionRate": 0, "lifetime": 1, "startSpeed": 0, "startColor": [2, 1, 0.5, 1], )" +
               fields + " } } ] }";
    };
    test.LoadSceneJson(R"({ "objects": [ )" +
                       system("Fire", R"("burstCount": 3, "sprite": "fire", "blend": "additive", "startSize": 0.3)") +
                       ", " + system("Smoke", R"("burstCount": 2, "sprite": "smoke")") + ", " +
                       system("Dots", R"("burstCount": 1)") + ", " +
                       system("Embers", R"("burstCount": 2, "sprite": "fire", "blend": "additive")") + ", " +
                       system("Spent", R"("burstCount": 0, "sprite": "spark", "blend": "additive")") + " ] }");

    // Smoke comes before Dots in the scene, yet the empty sprite name is expected first: order
    // follows blend, then sprite, not the scene.
    const std::vector<desktop::ParticleBatch> batches = desktop::BatchParticles(test.World());
    struct Seen {
        std::string sprite;
        ParticleBlend blend;
        std::size_t count;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (const desktop::ParticleBatch& batch : batches) {
        seen.push_back({batch.sprite, batch.blend, batch.instances.size()});
    }
    // The two fire systems share one draw; a system with no live particles makes none.
    EXPECT_THAT(seen, testing::ElementsAre(Seen{"", ParticleBlend::Alpha, 1}, Seen{"smoke", ParticleBlend::Alpha, 2},
                                           Seen{"fire", ParticleBlend::Additive, 5}));
    // The last batch is the fire one, and its first particle comes from Fire, the only system to
    // set a size of 0.3.
    const desktop::ParticleInstance& flame = batches.back().instances.front();
    EXPECT_FLOAT_EQ(flame.size, 0.3f);
    EXPECT_FLOAT_EQ(flame.r, 2.0f) << "bright colours reach the draw unclamped";
    EXPECT_FLOAT_EQ(flame.a, 1.0f);

    // A hidden system draws nothing.
    test.Find("Smoke").SetActive(false);
    EXPECT_EQ(desktop::BatchParticles(test.World()).size(), 2u);
}

}  // namespace
