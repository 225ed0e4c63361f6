#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/runtime/Session.h"
#include "game/play/GameMaster.h"
#include "game/play/Thrower.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector3;
using game::GameProgress;

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
// Long enough for the hardest throw to bounce about and come to rest.
constexpr int kSettleSteps = 200;

struct Box {
    Vector3 min;
    Vector3 max;

    // The faces count as inside, so a point resting exactly on a boundary passes.
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

/// Where a slab's box collider sits in the world; the oven's slabs are not turned.
Box SlabBounds(const engine::GameObject& slab) {
    const auto* box = slab.GetComponent<physics::BoxCollider>();
    EXPECT_NE(box, nullptr) << slab.Path() << " has no box collider";
    const engine::Transform& transform = slab.GetTransform();
    const Vector3 scale = transform.LossyScale();
    // The collider's centre and size are in the slab's local units, so both are scaled before use.
    // With a scale of 2 and a local centre of 0.5 on one axis, the centre lies 1 unit from the
    // slab's position.
    const Vector3 centre = transform.Position() + engine::Scale(scale, box->center);
    const Vector3 half = engine::Scale(scale, box->size) * 0.5f;
    return {centre - half, centre + half};
}

struct SwipeCase {
    const char* item;  ///< "lightest" or "heaviest"
    const char* direction;
    Vector3 along;  ///< as fractions of the screen's width and height per unit of length
    float length;   ///< fraction of the screen
};

// GoogleTest finds this overload by argument lookup and uses it to describe the parameter when a
// case fails.
void PrintTo(const SwipeCase& c, std::ostream* out) {
    *out << c.item << " item, " << c.direction << ", " << c.length * 100.0f << " % of the screen";
}

/// The shipped play scene with every item unlocked and money for any throw. Swipes are real pointer
/// input through the thrower; the interface is hidden so that a swipe may span the whole screen.
class EveryItemInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        app::SessionSettings settings;
        settings.prefsFile = (folder_.Path() / "preferences.txt").string();
        settings.seed = 3;
        session_.reset();  // its services go before the next session installs its own
        session_ = std::make_unique<app::Session>(settings, nullptr);
        GameProgress::SetIntroCutscenePlayed(true);
        game::EnergyManager::InitializeEnergy();
        GameProgress::SetDisclaimerShown(true);
        for (int i = 1; i < GameProgress::kItemCount; ++i) {
            GameProgress::SetMicrowaveableUnlocked(i, true);
        }
        GameProgress::SetMoney(100000.0f);
        ASSERT_EQ(session_->Start("Play"), std::nullopt);
        session_->Input().SetScreenSize(kScreenWidth, kScreenHeight);
        Frames(2);
        Scene("UI").SetActive(false);
    }

    // Finds an object by a path that begins with a root's name: for "Oven/Floor" it looks for
    // "Floor" under the root "Oven". If that root lacks the child, the search goes on with the
    // next root. A miss is recorded as a failure, and the first root is returned only so that the
    // caller has a valid reference.
    engine::GameObject& Scene(std::string_view path) {
        engine::World& world = session_->World();
        for (std::size_t i = 0; i < world.RootCount(); ++i) {
            engine::GameObject& root = world.Root(i);
            if (path == root.Name()) {
                return root;
            }
            if (path.starts_with(root.Name() + "/")) {
                if (engine::GameObject* found = root.Find(path.substr(root.Name().size() + 1))) {
                    return *found;
                }
            }
        }
        ADD_FAILURE() << "the play scene has no \"" << path << "\"";
        return world.Root(0);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Each frame lasts exactly one physics step, so frame counts in these tests are also
            // step counts.
            session_->World().Frame(engine::FrameTime::kPhysicsStep);
        }
    }

    /// The item the thrower throws, lightest or heaviest by the mass of its template's body.
    int ItemByMass(bool heaviest) {
        const auto& templates = Scene("Thrower").GetComponent<game::Thrower>()->objectsToThrow;
        int chosen = -1;
        float chosenMass = 0.0f;
        for (std::size_t i = 0; i < templates.size(); ++i) {
            const auto* body = templates[i]->Root().GetComponent<physics::RigidBody>();
            // The first body found is taken whatever its mass, which makes the initial 0 harmless
            // when looking for the lightest. Later ones must be strictly lighter or heavier, so a
            // tie keeps the lower index. Without any body the result stays -1.
            if (body != nullptr && (chosen < 0 || (heaviest ? body->mass > chosenMass : body->mass < chosenMass))) {
                chosen = static_cast<int>(i);
                chosenMass = body->mass;
            }
        }
        return chosen;
    }

    /// The oven's inside, from its slabs.
    Box Inside() {
        const Box floor = SlabBounds(Scene("Oven/Floor"));
        const Box ceiling = SlabBounds(Scene("Oven/Ceiling"));
        const Box left = SlabBounds(Scene("Oven/LeftWall"));
        const Box right = SlabBounds(Scene("Oven/RightWall"));
        const Box back = SlabBounds(Scene("Oven/BackWall"));
        // The opening faces lower z. Taking the foremost edge of the four slabs means an item
        // counts as out only once it has passed all of them.
        const float front = std::min({floor.min.z, ceiling.min.z, left.min.z, right.min.z});
        // Each bound is the face of a slab that looks into the oven, such as the top of the floor
        // and the bottom of the ceiling.
        return {{left.max.x, floor.max.y, front}, {right.min.x, ceiling.min.y, back.min.z}};
    }

    /// Presses at from and releases at to, a frame apart: one swipe.
    void Swipe(Vector3 from, Vector3 to) {
        session_->Input().PressPointer(from);
        Frames(1);
        session_->Input().ReleasePointer(to);
        Frames(1);
    }

    // Declared before the session so that it is destroyed after it: the folder with the save
    // outlives the session that was given its path.
    testing_support::TempFolder folder_;
    std::unique_ptr<app::Session> session_;
};

class ThrowIntoOven : public EveryItemInPlay, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ThrowIntoOven, TheItemStaysInsideOrLeavesThroughTheDoor) {
    const SwipeCase& c = GetParam();
    // The string view makes this compare the text; comparing the two char pointers would compare
    // addresses.
    const int item = ItemByMass(std::string_view(c.item) == "heaviest");
    ASSERT_GE(item, 0);
    Scene("GameMaster").GetComponent<game::GameMaster>()->SetThrowObjectIndex(item);
    const Box inside = Inside();

    const Vector3 centre{0.5f * kScreenWidth, 0.5f * kScreenHeight, 0.0f};
    // Half the swipe on either side of the screen's centre keeps even a length of 1 on the screen.
    // For "up" at 0.5 this is 0.5 * 0.5 * 1920 = 480 pixels, so the pointer goes from y = 480 to y
    // = 1440.
    const Vector3 half{0.5f * c.length * c.along.x * kScreenWidth, 0.5f * c.length * c.along.y * kScreenHeight, 0.0f};
    const std::size_t before = session_->World().FindObjectsWithTag("Microwaveable").size();
    Swipe(centre - half, centre + half);
    const std::vector<engine::GameObject*> thrown = session_->World().FindObjectsWithTag("Microwaveable");
    // Exactly one more than before: a swipe that threw nothing would otherwise leave the loop
    // below watching the wrong object or none.
    ASSERT_EQ(thrown.size(), before + 1) << "the swipe threw nothing";
    const engine::GameObject& copy = *thrown.back();

    for (int step = 0; step < kSettleSteps; ++step) {
        Frames(1);
        const Vector3 at = copy.GetTransform().Position();
        // Must come before the bounds check, which would also reject a point in front of the oven
        // and so fail a legitimate exit.
        if (at.z < inside.min.z) {
            return;  // out through the open door: it may go where it likes
        }
        ASSERT_TRUE(inside.Contains(at)) << copy.Name() << " is in or behind the oven's shell at (" << at.x << ", "
                                         << at.y << ", " << at.z << ") after " << step + 1 << " steps";
    }
}

std::vector<SwipeCase> Swipes() {
    struct Direction {
        const char* name;
        Vector3 along;
    };
    const Direction directions[] = {
        {"up", {0.0f, 1.0f, 0.0f}},    {"down", {0.0f, -1.0f, 0.0f}},        {"right", {1.0f, 0.0f, 0.0f}},
        {"left", {-1.0f, 0.0f, 0.0f}}, {"up and right", {1.0f, 1.0f, 0.0f}}, {"down and left", {-1.0f, -1.0f, 0.0f}},
    };
    std::vector<SwipeCase> cases;
    for (const char* item : {"lightest", "heaviest"}) {
        for (const Direction& direction : directions) {
            for (float length : {0.02f, 0.1f, 0.25f, 0.5f, 0.6f, 0.8f, 1.0f}) {
                cases.push_back({item, direction.name, direction.along, length});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Swipes, ThrowIntoOven, ::testing::ValuesIn(Swipes()));

class CookInOven : public EveryItemInPlay, public ::testing::WithParamInterface<int> {};

// However an item hops, bangs or bounces while it cooks, it stays in the oven, whose door is shut.
TEST_P(CookInOven, AFullOvenOfTheItemStaysInsideUntilTheSceneEnds) {
    const int item = GetParam();
    auto& gameMaster = *Scene("GameMaster").GetComponent<game::GameMaster>();
    gameMaster.SetThrowObjectIndex(item);
    const Box inside = Inside();

    // Landing throws: a swipe up from under the oven, longer for heavier items, fanned out a little.
    const auto& templates = Scene("Thrower").GetComponent<game::Thrower>()->objectsToThrow;
    const float mass = templates[static_cast<std::size_t>(item)]->Root().GetComponent<physics::RigidBody>()->mass;
    constexpr float kLandingSpeed = 2.7f;
    const float length =
        kLandingSpeed * mass / (game::Thrower::swipeDistanceMultiplier * engine::FrameTime::kPhysicsStep);
    const Vector3 from{0.5f * kScreenWidth, 0.46f * kScreenHeight, 0.0f};
    for (int i = 0; i < GameProgress::GetCapacity(); ++i) {
        const float angle = 0.1f * static_cast<float>(i - 2);
        Swipe(from,
              from + Vector3{std::sin(angle) * length * kScreenWidth, std::cos(angle) * length * kScreenHeight, 0.0f});
        Frames(30);
    }
    const std::vector<engine::GameObject*> thrown = session_->World().FindObjectsWithTag("Microwaveable");
    ASSERT_EQ(thrown.size(), static_cast<std::size_t>(GameProgress::GetCapacity()));

    gameMaster.StartButtonClicked();
    // Past the end of the run, when the scene goes to the router.
    constexpr float kRunSeconds = game::GameMaster::microwaveDuration + game::GameMaster::postMicrowaveDelay;
    const int steps = static_cast<int>((kRunSeconds + 2.0f) / engine::FrameTime::kPhysicsStep);
    for (int step = 0; step < steps && session_->World().SceneName() == "Play"; ++step) {
        Frames(1);
        for (const engine::GameObject* copy : session_->World().FindObjectsWithTag("Microwaveable")) {
            const Vector3 at = copy->GetTransform().Position();
            ASSERT_TRUE(inside.Contains(at)) << copy->Name() << " left the oven, at (" << at.x << ", " << at.y << ", "
                                             << at.z << ") after " << step + 1 << " steps";
        }
    }
    EXPECT_NE(session_->World().SceneName(), "Play") << "the run did not end";
}

INSTANTIATE_TEST_SUITE_P(Items, CookInOven, ::testing::Range(0, GameProgress::kItemCount));

}  // namespace
