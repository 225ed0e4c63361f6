#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include <unistd.h>

#include "app/runtime/Session.h"
#include "app/selfplay/ItemChoice.h"
#include "app/selfplay/SelfPlayer.h"
#include "game/play/GameMaster.h"
#include "platform/engine/FloatBits.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldSystem.h"
#include "platform/physics/RigidBody.h"

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037u;
constexpr std::uint64_t kFnvPrime = 1099511628211u;

/// FNV-1a over the exact bits of every body's pose and velocities, in the world's order, as the
/// last frame of the play scene leaves them (the frame that asks for the reload ends before it).
class BodyHash final : public engine::WorldSystem {
public:
    void EndFrame(engine::World& world) override {
        std::uint64_t hash = kFnvOffset;
        bool playing = false;
        const auto add = [&hash](float value) {
            const std::uint32_t bits = engine::FloatBits(value);
            for (int shift = 0; shift < 32; shift += 8) {
                hash = (hash ^ ((bits >> shift) & 0xffu)) * kFnvPrime;
            }
        };
        const auto addVector = [&add](engine::Vector3 v) {
            add(v.x);
            add(v.y);
            add(v.z);
        };
        for (std::size_t i = 0; i < world.RootCount(); ++i) {
            const engine::GameObject& root = world.Root(i);
            playing = playing || root.GetComponentInChildren<game::GameMaster>() != nullptr;
            for (const physics::RigidBody* body : root.GetComponentsInChildren<physics::RigidBody>()) {
                const engine::Quaternion turn = body->GetTransform().Rotation();
                addVector(body->GetTransform().Position());
                add(turn.x);
                add(turn.y);
                add(turn.z);
                add(turn.w);
                addVector(body->Velocity());
                addVector(body->AngularVelocity());
            }
        }
        if (playing) {
            hash_ = hash;
        }
    }

    std::uint64_t Hash() const { return hash_; }

private:
    std::uint64_t hash_ = 0;
};

struct GoldenRun {
    const char* name;
    int item;
    /// The bodies' hash at the end of the run mixed with the coins counted. The browser build
    /// computes the same: Bullet's trigonometry, the engine's maths and the random draws are
    /// portable, so one value serves both.
    std::uint64_t expected;
};

void PrintTo(const GoldenRun& run, std::ostream* out) { *out << run.name; }

/// A fixed oven run of the shipped play scene: a fresh save, seed 3, the bot filling the oven with
/// one item. A change that moves the physics, or a platform that computes differently, shows here;
/// when the change is meant, the failure prints the value to store.
class GoldenRunTest : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenRunTest, EndsWithTheStoredBodiesAndCoins) {
    const GoldenRun& run = GetParam();
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() /
                                        ("microwave-golden-run-" + std::to_string(::getpid()) + run.name + ".txt");
    app::RemoveSavedGame(prefs);
    app::SessionSettings settings;
    settings.prefsFile = prefs.string();
    settings.seed = 3;
    BodyHash bodies;
    selfplay::CycleReport report;
    {
        app::Session session(settings, nullptr, nullptr, &bodies);
        ASSERT_EQ(session.Start("Play"), std::nullopt);
        selfplay::SelfPlayer player(session, 1.0f / 60.0f, nullptr);
        player.ThrowOnly(run.item);
        selfplay::FundOneOven(run.item);
        ASSERT_EQ(player.PlayCycle(report), std::nullopt);
    }
    app::RemoveSavedGame(prefs);
    ASSERT_EQ(report.throws, report.capacity);
    ASSERT_EQ(report.lastItem, run.item);

    const std::uint64_t hash = (bodies.Hash() ^ static_cast<std::uint64_t>(report.coinsCounted)) * kFnvPrime;
    char value[32];
    std::snprintf(value, sizeof value, "0x%016" PRIx64, hash);
    EXPECT_EQ(hash, run.expected) << "the " << run.name << " run ended elsewhere (" << report.coinsCounted
                                  << " coins counted); if the change is meant, store " << value;
}

// Plasma grapes explode and pay coins; ice cubes only melt.
INSTANTIATE_TEST_SUITE_P(Items, GoldenRunTest,
                         ::testing::Values(GoldenRun{"PlasmaGrapes", 10, 0x953259b2fcd9e84bu},
                                           GoldenRun{"IceCubes", 0, 0xe7273065c926fa5bu}),
                         [](const ::testing::TestParamInfo<GoldenRun>& item) { return item.param.name; });

}  // namespace
