// Cost of one physics step of items piled in an oven-sized box with a turning plate: through the
// engine (components, transforms, contact reports), and the same scene built directly on Bullet.
// Then one oven run of the shipped play scene as the bot plays it, against the same oven, door,
// plate, trigger volumes, throws, hops and coin counting built directly on Bullet: the floor of a run.
// The ratios of the two, printed at the end, are the engine's overhead. The runs are timed in
// processor time, which other programs on a shared machine sway far less; the two kinds take turns
// when run as
//   physics_bench --benchmark_filter=OvenRun --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/runtime/Session.h"
#include "app/selfplay/ItemChoice.h"
#include "app/selfplay/SelfPlayer.h"
#include "game/play/MicrowavePlate.h"
#include "game/play/Microwaveable.h"
#include "game/play/MicrowaveableTarget.h"
#include "game/play/Thrower.h"
#include "game/state/GameProgress.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Service.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerDispatcher.h"

namespace {

constexpr float kStep = engine::FrameTime::kPhysicsStep;
constexpr float kItemSize = 0.3f;
constexpr int kSettleSteps = 100;

struct Slab {
    engine::Vector3 center;
    engine::Vector3 size;
};

// Floor, side walls, back, door and ceiling of a 3 x 2 x 2.5 oven.
const Slab kOven[] = {
    {{0.0f, -0.05f, 0.0f}, {3.2f, 0.1f, 2.7f}}, {{-1.55f, 1.0f, 0.0f}, {0.1f, 2.0f, 2.7f}},
    {{1.55f, 1.0f, 0.0f}, {0.1f, 2.0f, 2.7f}},  {{0.0f, 1.0f, -1.3f}, {3.2f, 2.0f, 0.1f}},
    {{0.0f, 1.0f, 1.3f}, {3.2f, 2.0f, 0.1f}},   {{0.0f, 2.05f, 0.0f}, {3.2f, 0.1f, 2.7f}},
};
const Slab kPlate{{0.0f, 0.05f, 0.0f}, {2.4f, 0.1f, 2.4f}};
constexpr float kPlateDegreesPerStep = 5.0f;
// The engine averages the frictions of a pair where Bullet multiplies them: both give 0.5625.
constexpr float kEngineFriction = 0.5625f;
constexpr float kBulletFriction = 0.75f;

/// Items start on a grid above the plate, spheres and boxes in turn.
engine::Vector3 ItemStart(int index) {
    const int perLayer = 7 * 6;
    const int layer = index / perLayer;
    const int row = (index % perLayer) / 7;
    const int column = index % 7;
    return {-1.2f + 0.4f * static_cast<float>(column), 0.4f + 0.35f * static_cast<float>(layer),
            -1.0f + 0.4f * static_cast<float>(row)};
}

bool IsSphere(int index) { return index % 2 == 0; }

class PlateTurner final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "BenchPlateTurner";

protected:
    void OnPhysicsStep() override { GetTransform().Rotate({0.0f, kPlateDegreesPerStep, 0.0f}); }
};

void StepThroughEngine(benchmark::State& state) {
    engine::Log silent(nullptr);
    engine::ScopedService<engine::Log> services(silent);
    physics::PhysicsWorld physics;
    engine::World world;
    world.AddSystem(physics);
    for (const Slab& slab : kOven) {
        engine::GameObject& wall = world.CreateObject("Wall");
        wall.GetTransform().SetPosition(slab.center);
        auto& box = wall.AddComponent<physics::BoxCollider>();
        box.size = slab.size;
        box.friction = kEngineFriction;
    }
    engine::GameObject& plate = world.CreateObject("Plate");
    plate.GetTransform().SetPosition(kPlate.center);
    plate.AddComponent<physics::RigidBody>().isKinematic = true;
    auto& plateBox = plate.AddComponent<physics::BoxCollider>();
    plateBox.size = kPlate.size;
    plateBox.friction = kEngineFriction;
    plate.AddComponent<PlateTurner>();
    const auto items = static_cast<int>(state.range(0));
    for (int i = 0; i < items; ++i) {
        engine::GameObject& item = world.CreateObject("Item" + std::to_string(i));
        item.GetTransform().SetPosition(ItemStart(i));
        item.AddComponent<physics::RigidBody>();
        if (IsSphere(i)) {
            auto& sphere = item.AddComponent<physics::SphereCollider>();
            sphere.radius = 0.5f * kItemSize;
            sphere.friction = kEngineFriction;
        } else {
            auto& box = item.AddComponent<physics::BoxCollider>();
            box.size = {kItemSize, kItemSize, kItemSize};
            box.friction = kEngineFriction;
        }
    }
    for (int i = 0; i < kSettleSteps; ++i) {
        world.Frame(kStep);
    }

    for (auto _ : state) {
        world.Frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * items);
    world.RemoveSystem(physics);
}
// A fixed, long stretch of steps: the two courses part after a while (rounding), and a long one
// averages over the piles they go through.
constexpr int kMeasuredSteps = 1500;
BENCHMARK(StepThroughEngine)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Iterations(kMeasuredSteps)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

/// The same scene with Bullet alone: same shapes, masses, damping, friction, no sleeping, and the
/// plate teleported each step by the same turn, so both runs follow the same course. Poses are read
/// out as a renderer would.
void StepOnBulletAlone(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity({0.0f, -9.81f, 0.0f});
    const btScalar angularDamping = 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep);

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    const auto add = [&](std::unique_ptr<btCollisionShape> shape, btScalar mass, engine::Vector3 at,
                         int flags = 0) -> btRigidBody& {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape.get(), inertia));
        const btTransform placed(btQuaternion::getIdentity(), {at.x, at.y, at.z});
        body->setWorldTransform(placed);
        body->setInterpolationWorldTransform(placed);
        body->setFriction(kBulletFriction);
        body->setDamping(0, angularDamping);
        body->forceActivationState(DISABLE_DEACTIVATION);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return *bodies.back();
    };
    const auto box = [](engine::Vector3 size) {
        return std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
    };
    for (const Slab& slab : kOven) {
        add(box(slab.size), 0, slab.center);
    }
    btRigidBody& plate = add(box(kPlate.size), 0, kPlate.center, btCollisionObject::CF_KINEMATIC_OBJECT);
    const auto items = static_cast<int>(state.range(0));
    for (int i = 0; i < items; ++i) {
        if (IsSphere(i)) {
            add(std::make_unique<btSphereShape>(0.5f * kItemSize), 1, ItemStart(i));
        } else {
            add(box({kItemSize, kItemSize, kItemSize}), 1, ItemStart(i));
        }
    }
    engine::Quaternion plateTurn{};
    std::vector<btTransform> poses(bodies.size());
    const auto step = [&] {
        // As Transform::Rotate turns it.
        plateTurn = (plateTurn * engine::Quaternion::Euler({0.0f, kPlateDegreesPerStep, 0.0f})).Normalized();
        btTransform placed = plate.getWorldTransform();
        placed.setRotation({plateTurn.x, plateTurn.y, plateTurn.z, plateTurn.w});
        plate.setWorldTransform(placed);
        plate.setInterpolationWorldTransform(placed);
        world.stepSimulation(kStep, 0);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            poses[i] = bodies[i]->getWorldTransform();
        }
    };
    for (int i = 0; i < kSettleSteps; ++i) {
        step();
    }

    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(poses.data());
    }
    state.SetItemsProcessed(state.iterations() * items);
    for (const auto& body : bodies) {
        world.removeRigidBody(body.get());
    }
}
BENCHMARK(StepOnBulletAlone)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Iterations(kMeasuredSteps)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// --- One oven run of the play scene -------------------------------------------------------------

// The self-played run spans the start sequence's second and the 18.5 s cycle; the door closes in
// its first 0.6 s, the coin target counts from 0.9 s, and the plate turns from the start of the
// cycle until the oven switches off 13.5 s into it.
constexpr int kRunSteps = 975;
constexpr int kDoorSteps = 30;
constexpr int kTargetFirstStep = 45;
constexpr int kPlateFirstStep = 50;
constexpr int kPlateLastStep = kPlateFirstStep + 675;
constexpr int kRunRepetitions = 7;
// The bot's swipe speed, as SelfPlayer throws.
constexpr float kThrowSpeed = 2.7f;

/// Each run fills the oven with one item of the play scene's thrower: ice cubes and plasma grapes
/// (which explode and pay) at the first capacity, soda cans at 20 and at 100.
void OvenRunCases(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"item", "capacity"})->Args({0, 5})->Args({10, 5})->Args({6, 20})->Args({6, 100});
    bench->Iterations(5)->Repetitions(kRunRepetitions)->UseManualTime()->Unit(benchmark::kMillisecond);
}

/// The capacity set, the item unlocked, and money for exactly the paid throws.
void PrepareSave(int item, int capacity) {
    using game::GameProgress;
    GameProgress::SetCapacityLevel((capacity - GameProgress::defaultCapacity) / GameProgress::capacityIncrement);
    selfplay::FundOneOven(item);
}

/// The play scene in a session of its own, where the bot fills the oven with one item each cycle,
/// from a save of its own that is removed at the end. last, if given, runs after the engine's
/// systems and must outlive the oven.
class BotOven {
public:
    BotOven(int item, int capacity, engine::WorldSystem* last = nullptr)
        : item_(item),
          capacity_(capacity),
          prefs_(std::filesystem::temp_directory_path() /
                 ("microwave-physics-bench-" + std::to_string(::getpid()) + ".txt")) {
        app::RemoveSavedGame(prefs_);
        app::SessionSettings settings;
        settings.prefsFile = prefs_.string();
        settings.seed = 1;
        session_.emplace(settings, nullptr, nullptr, last);
    }
    ~BotOven() {
        player_.reset();
        session_.reset();
        app::RemoveSavedGame(prefs_);
    }
    BotOven(const BotOven&) = delete;
    BotOven& operator=(const BotOven&) = delete;

    engine::Problem Start() {
        if (auto problem = session_->Start("Play")) {
            return problem;
        }
        player_.emplace(*session_, 1.0f / 60.0f, nullptr);
        player_->ThrowOnly(item_);
        return std::nullopt;
    }
    /// One cycle from a save with the item unlocked, the capacity set and money for exactly the paid
    /// throws; a problem too when the bot did not fill the oven with the item.
    engine::Problem PlayCycle(selfplay::CycleReport& report) {
        PrepareSave(item_, capacity_);
        if (auto problem = player_->PlayCycle(report)) {
            return problem;
        }
        if (report.throws != capacity_ || report.lastItem != item_) {
            return std::string("the bot did not fill the oven with the item");
        }
        return std::nullopt;
    }

private:
    int item_;
    int capacity_;
    std::filesystem::path prefs_;
    std::optional<app::Session> session_;
    std::optional<selfplay::SelfPlayer> player_;
};

void OvenRunThroughEngine(benchmark::State& state) {
    BotOven oven(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (auto problem = oven.Start()) {
        state.SkipWithError(problem->c_str());
        return;
    }
    int coins = 0;
    double steps = 0.0;
    for (auto _ : state) {
        selfplay::CycleReport report;
        if (auto problem = oven.PlayCycle(report)) {
            state.SkipWithError(problem->c_str());
            break;
        }
        state.SetIterationTime(report.runCpuMs / 1000.0);
        coins += report.coinsCounted;
        steps += report.runGameSeconds / kStep;
    }
    state.counters["coins"] = benchmark::Counter(coins, benchmark::Counter::kAvgIterations);
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(OvenRunThroughEngine)->Apply(OvenRunCases);

btVector3 ToBullet(engine::Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }
btTransform ToBullet(const engine::Transform& transform) {
    return btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
}

/// A move the game's logic made to a thrown item between two physics steps, which the physics
/// places as a teleport at the start of the step: a hop of Move, carried out per frame.
struct Hop {
    int step = 0;  // of the run, 0 when start is pressed
    int item = 0;  // in the order thrown
    btVector3 offset;
};

/// Watches the game's thrown items for the moves its frames make to them, how many ride on the
/// plate after each step, and the steps the plate turns on. The moves of a step's hooks (the plate
/// carrying its riders) are the floor's own work.
class HopRecorder final : public engine::WorldSystem {
public:
    /// Steps counted from the recorder's first.
    std::vector<Hop> hops;
    std::vector<int> riders;  // per step
    int plateFirstStep = -1;
    int plateLastStep = -1;

    void Simulate(engine::World& world, float) override {
        bool turning = false;
        world.ForEachLive<game::MicrowavePlate>([&](const game::MicrowavePlate&) { turning = true; });
        if (turning) {
            plateFirstStep = plateFirstStep < 0 ? step_ : plateFirstStep;
            plateLastStep = step_;
        }
        int riding = 0;
        ForEachItem(world, [&](Seen& seen, const physics::RigidBody& body) {
            if (seen.moved != engine::Vector3{}) {
                hops.push_back({step_, seen.item, ToBullet(seen.moved)});
                seen.moved = {};
            }
            seen.at = body.GetTransform().Position();
            // A rider hangs from the plate; the others are roots.
            riding += body.Object().Parent() != nullptr ? 1 : 0;
        });
        riders.push_back(riding);
        ++step_;
    }
    void EndFrame(engine::World& world) override {
        ForEachItem(world, [](Seen& seen, const physics::RigidBody& body) {
            const engine::Vector3 at = body.GetTransform().Position();
            // Hanging an item from the plate and back keeps its place but for rounding.
            if ((at - seen.at).Length() > 1e-4f) {
                seen.moved = seen.moved + (at - seen.at);
            }
            seen.at = at;
        });
    }

private:
    struct Seen {
        int item = 0;
        engine::Vector3 at;
        engine::Vector3 moved;
    };

    template <class Visit>
    void ForEachItem(engine::World& world, const Visit& visit) {
        world.ForEachLive<physics::RigidBody>([&](const physics::RigidBody& body) {
            if (body.Object().GetComponent<game::Microwaveable>() == nullptr) {
                return;
            }
            const auto found =
                seen_.try_emplace(&body, Seen{static_cast<int>(seen_.size()), body.GetTransform().Position(), {}})
                    .first;
            visit(found->second, body);
        });
    }

    std::map<const physics::RigidBody*, Seen> seen_;
    int step_ = 0;
};

/// The game's first oven run with the item at the capacity, its steps counted as the floor counts
/// them: what the floor replays, and what to compare its own run with.
struct GameRun {
    std::vector<Hop> hops;
    int coins = 0;
    int riderSteps = 0;  // riders summed over the run's steps
};

engine::Problem RecordGameRun(int item, int capacity, GameRun& run) {
    HopRecorder recorder;
    selfplay::CycleReport report;
    {
        BotOven oven(item, capacity, &recorder);
        if (auto problem = oven.Start()) {
            return problem;
        }
        if (auto problem = oven.PlayCycle(report)) {
            return problem;
        }
    }
    if (recorder.plateLastStep + 1 - recorder.plateFirstStep != kPlateLastStep - kPlateFirstStep) {
        return "the game's plate turned " + std::to_string(recorder.plateLastStep + 1 - recorder.plateFirstStep) +
               " steps where the floor turns it " + std::to_string(kPlateLastStep - kPlateFirstStep);
    }
    const int shift = kPlateFirstStep - recorder.plateFirstStep;
    for (int step = std::max(0, -shift); step < static_cast<int>(recorder.riders.size()) && step + shift < kRunSteps;
         ++step) {
        run.riderSteps += recorder.riders[static_cast<std::size_t>(step)];
    }
    run.coins = report.coinsCounted;
    for (Hop hop : recorder.hops) {
        hop.step += shift;
        if (hop.step < 0 || hop.step >= kRunSteps || hop.item >= capacity) {
            return "a hop at step " + std::to_string(hop.step) + " of item " + std::to_string(hop.item) +
                   " falls outside the floor's run";
        }
        run.hops.push_back(hop);
    }
    return std::nullopt;
}

/// What a collision object is to the pair filter: whose it is and what it does.
struct Owner {
    int body = 0;  // 0 for static colliders
    bool trigger = false;
    bool dynamic = false;
};

const Owner& OwnerOf(const btCollisionObject* object) { return *static_cast<const Owner*>(object->getUserPointer()); }

const Owner& OwnerOf(const btBroadphaseProxy* proxy) {
    return OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

/// The engine's pairs: a body on one side and not within one body; two solids need a dynamic one.
struct OwnerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const Owner& a = OwnerOf(proxy0);
        const Owner& b = OwnerOf(proxy1);
        if (a.body == b.body) {
            return false;
        }
        return a.trigger || b.trigger || a.dynamic || b.dynamic;
    }
};

/// A box collider of the scene: its shape at its object's scale and where it sits in the world.
struct PlacedBox {
    btVector3 half;
    btTransform pose;
    float friction = 0.6f;
    float bounciness = 0.0f;
    bool trigger = false;
};

PlacedBox Place(const physics::BoxCollider& box) {
    const engine::Transform& transform = box.GetTransform();
    const engine::Vector3 scale = transform.LossyScale();
    const engine::Quaternion rotation = transform.Rotation();
    const engine::Vector3 centre = transform.Position() + rotation * engine::Scale(scale, box.center);
    return {ToBullet(engine::Scale(box.size, scale) * 0.5f), btTransform(ToBullet(rotation), ToBullet(centre)),
            box.friction, box.bounciness, box.isTrigger};
}

/// The play scene's physical parts, read from the shipped files: the static oven and counter, the
/// door that closes, the kinematic plate with its coin target and the zone its riders are carried
/// by, the thrower's place and the thrown item.
struct OvenParts {
    std::vector<PlacedBox> statics;
    PlacedBox door;  // open
    btTransform doorInHinge;
    engine::Vector3 hingeOpenAt{};
    engine::Quaternion hingeOpen{};
    engine::Vector3 hingeClosedAt{};
    engine::Quaternion hingeClosed{};
    btTransform plate;
    std::vector<PlacedBox> plateParts;  // in the world, at the plate's first pose
    float plateDegreesPerStep = 0.0f;
    float impulsePerCoin = 0.0f;
    float extraCoinChance = 0.0f;
    int maxCoins = 0;
    btVector3 spawn;
    float itemMass = 1.0f;
    float itemAngularDrag = 0.0f;
    std::vector<PlacedBox> itemSolids;  // in the item's space
    std::vector<PlacedBox> itemZones;
};

const physics::RigidBody* BodyAbove(const engine::GameObject& object) {
    for (const engine::GameObject* node = &object; node != nullptr; node = node->Parent()) {
        if (const auto* body = node->GetComponent<physics::RigidBody>()) {
            return body;
        }
    }
    return nullptr;
}

engine::Problem ReadOvenParts(int item, OvenParts& parts) {
    app::RegisterContentTypes();
    content::DirectoryContentSource files(app::ContentFolder(""));
    content::ContentLibrary library(files);
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    if (auto problem = library.BuildScene("Play", roots)) {
        return problem;
    }
    const game::Thrower* thrower = nullptr;
    const game::MicrowavePlate* turner = nullptr;
    const game::MicrowaveableTarget* target = nullptr;
    bool door = false;
    for (const auto& root : roots) {
        for (const physics::BoxCollider* box : root->GetComponentsInChildren<physics::BoxCollider>()) {
            if (!box->Enabled()) {
                continue;
            }
            const physics::RigidBody* body = BodyAbove(box->Object());
            const engine::GameObject* hinge = box->Object().Parent();
            if (body == nullptr && hinge != nullptr && hinge->Name() == "Door") {
                const engine::GameObject* closed =
                    hinge->Parent() != nullptr ? hinge->Parent()->Find("DoorClosed") : nullptr;
                if (closed == nullptr) {
                    return std::string("the oven's door has no closed place");
                }
                door = true;
                parts.door = Place(*box);
                parts.doorInHinge = ToBullet(hinge->GetTransform()).inverse() * parts.door.pose;
                parts.hingeOpenAt = hinge->GetTransform().Position();
                parts.hingeOpen = hinge->GetTransform().Rotation();
                parts.hingeClosedAt = closed->GetTransform().Position();
                parts.hingeClosed = closed->GetTransform().Rotation();
            } else if (body == nullptr) {
                parts.statics.push_back(Place(*box));
            } else {
                parts.plate = ToBullet(body->GetTransform());
                parts.plateParts.push_back(Place(*box));
            }
        }
        thrower = thrower != nullptr ? thrower : root->GetComponentInChildren<game::Thrower>();
        turner = turner != nullptr ? turner : root->GetComponentInChildren<game::MicrowavePlate>(true);
        target = target != nullptr ? target : root->GetComponentInChildren<game::MicrowaveableTarget>(true);
    }
    if (!door || turner == nullptr || target == nullptr) {
        return std::string("the play scene has no door, turning plate or coin target");
    }
    parts.plateDegreesPerStep = turner->rotationSpeed * kStep * 50.0f;
    parts.impulsePerCoin = target->collisionImpulsePerSpawn;
    parts.extraCoinChance = target->extraSpawnChance;
    parts.maxCoins = target->maxObjectSpawnCount;
    const auto slot = static_cast<std::size_t>(item);
    if (thrower == nullptr || slot >= thrower->objectsToThrow.size() || !thrower->objectsToThrow[slot]) {
        return "the play scene has no thrower with item " + std::to_string(item);
    }
    parts.spawn = ToBullet(thrower->GetTransform().Position() + engine::Vector3{0.0f, 0.5f, 0.5f});
    const engine::GameObject& thrown = thrower->objectsToThrow[slot]->Root();
    const auto* body = thrown.GetComponent<physics::RigidBody>();
    if (body == nullptr) {
        return std::string("the item has no body");
    }
    parts.itemMass = body->mass;
    parts.itemAngularDrag = body->angularDrag;
    if (!thrown.GetComponentsInChildren<physics::SphereCollider>().empty() ||
        !thrown.GetComponentsInChildren<physics::CapsuleCollider>().empty()) {
        return std::string("the floor builds items of boxes only");
    }
    const btTransform itemSpace = ToBullet(thrown.GetTransform()).inverse();
    for (const physics::BoxCollider* box : thrown.GetComponentsInChildren<physics::BoxCollider>()) {
        if (box->Enabled()) {
            PlacedBox placed = Place(*box);
            placed.pose = itemSpace * placed.pose;
            (box->isTrigger ? parts.itemZones : parts.itemSolids).push_back(placed);
        }
    }
    if (parts.itemSolids.empty()) {
        return std::string("the item has no solid part");
    }
    return std::nullopt;
}

/// The oven run on Bullet alone, with the engine's trigger dispatcher, pair rules and material
/// averaging: the items thrown as the bot throws them before the run (outside the timed window, as
/// the bot throws before it presses start), each with its solid parts in one body (a compound for
/// several, as the engine builds it) and its trigger volumes placed with it every step; the door
/// turned shut; the plate turned by teleporting it at the scene's speed, and the items its zone
/// overlaps carried along as the engine carries riders; poses, velocities and contact impulses read
/// out every step as the engine writes them back; a coin counted for each item that hits the coin
/// target hard enough, and one more by chance, as the target counts them; and the hops of the
/// game's own first run with the item (see HopRecorder), each moving the same thrown item by the
/// same offset at the start of the same step.
///
/// What still differs: the cooking, fire and messages of each item's flowchart, the effects an
/// exploding item makes, the coins' flight and spin (none of them has a body), the frame loop,
/// input, interface, sound and saves are the game's work, not the physics'. The door shuts per
/// physics step where the game moves it per frame. The floor draws its own throws, so its piles
/// differ in detail: a hop lifts an item from where it lies in the floor's pile, and the engine's
/// timed runs are the session's later cycles, whose cooking draws differ from the recorded first.
void OvenRunOnBulletAlone(benchmark::State& state) {
    const auto item = static_cast<int>(state.range(0));
    const auto capacity = static_cast<int>(state.range(1));
    OvenParts parts;
    if (auto problem = ReadOvenParts(item, parts)) {
        state.SkipWithError(problem->c_str());
        return;
    }
    GameRun game;
    if (auto problem = RecordGameRun(item, capacity, game)) {
        state.SkipWithError(problem->c_str());
        return;
    }
    const btScalar angularDamping =
        parts.itemAngularDrag > 0.0f ? 1.0f - std::pow(1.0f + parts.itemAngularDrag * kStep, -1.0f / kStep) : 0.0f;
    std::mt19937 random(1);
    // The engine averages the materials of a pair, where Bullet multiplies them.
    const auto frictionBefore = gCalculateCombinedFrictionCallback;
    const auto restitutionBefore = gCalculateCombinedRestitutionCallback;
    gCalculateCombinedFrictionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
        return 0.5f * (a->getFriction() + b->getFriction());
    };
    gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
        return 0.5f * (a->getRestitution() + b->getRestitution());
    };
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    int coins = 0;
    double manifolds = 0.0;
    double points = 0.0;
    double riderSteps = 0.0;

    for (auto _ : state) {
        int runCoins = 0;  // the target's cap is per run
        btDefaultCollisionConfiguration configuration;
        physics::TriggerDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
        OwnerFilter filter;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity({0.0f, -9.81f, 0.0f});

        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        std::vector<std::unique_ptr<Owner>> owners;
        const auto owner = [&](int body, bool trigger, bool dynamic) {
            owners.push_back(std::make_unique<Owner>(Owner{body, trigger, dynamic}));
            return owners.back().get();
        };
        const auto hold = [&](std::unique_ptr<btCollisionObject> object) {
            // A dynamics world only moves the rigid bodies it was given as such.
            if (btRigidBody* body = btRigidBody::upcast(object.get())) {
                world.addRigidBody(body);
            } else {
                world.addCollisionObject(object.get());
            }
            objects.push_back(std::move(object));
            return objects.back().get();
        };
        const auto boxShape = [&](const PlacedBox& box) {
            shapes.push_back(std::make_unique<btBoxShape>(box.half));
            return shapes.back().get();
        };
        constexpr int kTriggerFlags =
            btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
        const auto solid = [&](const PlacedBox& box, int flags, Owner* who) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(boxShape(box));
            object->setWorldTransform(box.pose);
            object->setFriction(box.friction);
            object->setRestitution(box.bounciness);
            object->setCollisionFlags(flags);
            object->setUserPointer(who);
            object->forceActivationState(DISABLE_DEACTIVATION);
            return hold(std::move(object));
        };
        for (const PlacedBox& box : parts.statics) {
            solid(box, box.trigger ? kTriggerFlags : btCollisionObject::CF_STATIC_OBJECT, owner(0, box.trigger, false));
        }
        btCollisionObject* door = solid(parts.door, btCollisionObject::CF_STATIC_OBJECT, owner(0, false, false));

        // The plate: a kinematic body of its solid part (the coin target), and its zone placed with it.
        Owner* plateOwner = owner(1, false, false);
        btRigidBody* plate = nullptr;
        std::vector<std::pair<btCollisionObject*, btTransform>> plateZones;  // with their pose on the plate
        for (const PlacedBox& box : parts.plateParts) {
            if (box.trigger) {
                plateZones.emplace_back(solid(box, kTriggerFlags, owner(1, true, false)),
                                        parts.plate.inverse() * box.pose);
                continue;
            }
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(0, nullptr, boxShape(box), btVector3(0, 0, 0)));
            body->setWorldTransform(box.pose);
            body->setFriction(box.friction);
            body->setRestitution(box.bounciness);
            body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            body->forceActivationState(DISABLE_DEACTIVATION);
            body->setUserPointer(plateOwner);
            plate = static_cast<btRigidBody*>(hold(std::move(body)));
        }
        const btTransform solidOnPlate = parts.plate.inverse() * plate->getWorldTransform();

        // The items: one shape of their solid parts, a compound unless one box sits at the origin.
        btCollisionShape* itemShape = nullptr;
        if (parts.itemSolids.size() == 1 && parts.itemSolids.front().pose == btTransform::getIdentity()) {
            itemShape = boxShape(parts.itemSolids.front());
        } else {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.itemSolids.size()));
            for (const PlacedBox& box : parts.itemSolids) {
                compound->addChildShape(box.pose, boxShape(box));
            }
            shapes.push_back(std::move(compound));
            itemShape = shapes.back().get();
        }
        std::vector<btCollisionShape*> zoneShapes;
        for (const PlacedBox& box : parts.itemZones) {
            zoneShapes.push_back(boxShape(box));
        }
        btVector3 inertia;
        itemShape->calculateLocalInertia(parts.itemMass, inertia);
        btScalar thinnest = BT_LARGE_FLOAT;
        for (const PlacedBox& box : parts.itemSolids) {
            thinnest = std::min(thinnest, box.half[box.half.minAxis()]);
        }
        std::vector<btRigidBody*> items;
        std::vector<btCollisionObject*> itemZones;  // parts.itemZones.size() per item
        const auto size = static_cast<std::size_t>(capacity);
        std::vector<btTransform> poses(size);
        std::vector<btVector3> velocities(size * 2);
        std::vector<btVector3> impulses(size);
        std::vector<bool> riding(size, false);
        std::vector<bool> onTarget(size, false);
        std::vector<bool> wasOnTarget(size, false);
        const auto throwItem = [&](int index) {
            const engine::Vector3 turn{uniform(0, 360), uniform(0, 360), uniform(0, 360)};
            const btTransform at(ToBullet(engine::Quaternion::Euler(turn)), parts.spawn);
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(parts.itemMass, nullptr, itemShape, inertia));
            body->setWorldTransform(at);
            body->setInterpolationWorldTransform(at);
            body->setFriction(parts.itemSolids.front().friction);
            body->setRestitution(parts.itemSolids.front().bounciness);
            body->setDamping(0, angularDamping);
            body->forceActivationState(DISABLE_DEACTIVATION);
            body->setCcdMotionThreshold(thinnest);
            body->setCcdSweptSphereRadius(thinnest);
            body->setUserPointer(owner(2 + index, false, true));
            // The bot's swipe: forward and up, a little to the side, for a landing on the plate.
            const float speed = kThrowSpeed * uniform(0.9f, 1.1f);
            const float angle = uniform(-0.35f, 0.35f);
            const btVector3 along(std::sin(angle), std::cos(angle), 1.0f);
            body->applyCentralForce(along * (speed * parts.itemMass / kStep));
            items.push_back(static_cast<btRigidBody*>(hold(std::move(body))));
            for (std::size_t z = 0; z < parts.itemZones.size(); ++z) {
                auto zone = std::make_unique<btCollisionObject>();
                zone->setCollisionShape(zoneShapes[z]);
                zone->setWorldTransform(at * parts.itemZones[z].pose);
                zone->setCollisionFlags(kTriggerFlags);
                zone->forceActivationState(DISABLE_DEACTIVATION);
                zone->setUserPointer(owner(2 + index, true, false));
                itemZones.push_back(hold(std::move(zone)));
            }
        };

        btTransform platePose = parts.plate;
        const btQuaternion plateTurn(btVector3(0, 1, 0), btRadians(parts.plateDegreesPerStep));
        auto nextHop = game.hops.begin();
        const auto step = [&](int runStep) {
            if (runStep >= 0 && runStep <= kDoorSteps) {
                const float shut = static_cast<float>(runStep) / static_cast<float>(kDoorSteps);
                const btTransform hinge(ToBullet(engine::Slerp(parts.hingeOpen, parts.hingeClosed, shut)),
                                        ToBullet(engine::Lerp(parts.hingeOpenAt, parts.hingeClosedAt, shut)));
                door->setWorldTransform(hinge * parts.doorInHinge);
            }
            if (runStep >= kPlateFirstStep && runStep < kPlateLastStep) {
                // The plate turns about its own axis; its riders hang from it and turn along.
                const btTransform turned(platePose.getRotation() * plateTurn, platePose.getOrigin());
                const btTransform carry = turned * platePose.inverse();
                platePose = turned;
                plate->setWorldTransform(platePose * solidOnPlate);
                plate->setInterpolationWorldTransform(plate->getWorldTransform());
                for (auto& [zone, onPlate] : plateZones) {
                    zone->setWorldTransform(platePose * onPlate);
                }
                for (std::size_t i = 0; i < items.size(); ++i) {
                    if (riding[i]) {
                        items[i]->setWorldTransform(carry * items[i]->getWorldTransform());
                        items[i]->setInterpolationWorldTransform(items[i]->getWorldTransform());
                    }
                }
            }
            for (; nextHop != game.hops.end() && nextHop->step == runStep; ++nextHop) {
                btRigidBody& hopper = *items[static_cast<std::size_t>(nextHop->item)];
                btTransform moved = hopper.getWorldTransform();
                moved.setOrigin(moved.getOrigin() + nextHop->offset);
                hopper.setWorldTransform(moved);
                hopper.setInterpolationWorldTransform(moved);
            }
            for (std::size_t i = 0; i < items.size(); ++i) {
                for (std::size_t z = 0; z < parts.itemZones.size(); ++z) {
                    itemZones[i * parts.itemZones.size() + z]->setWorldTransform(items[i]->getWorldTransform() *
                                                                                 parts.itemZones[z].pose);
                }
            }
            world.stepSimulation(kStep, 0);

            for (std::size_t i = 0; i < items.size(); ++i) {
                poses[i] = items[i]->getWorldTransform();
                velocities[2 * i] = items[i]->getLinearVelocity();
                velocities[2 * i + 1] = items[i]->getAngularVelocity();
                impulses[i] = btVector3(0, 0, 0);
            }
            std::fill(onTarget.begin(), onTarget.end(), false);
            for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
                const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
                const Owner& first = OwnerOf(manifold.getBody0());
                const Owner& second = OwnerOf(manifold.getBody1());
                if (runStep >= 0 && manifold.getNumContacts() > 0) {
                    manifolds += 1.0;
                    points += manifold.getNumContacts();
                }
                btVector3 impulse(0, 0, 0);
                for (int p = 0; p < manifold.getNumContacts(); ++p) {
                    const btManifoldPoint& point = manifold.getContactPoint(p);
                    impulse += point.m_normalWorldOnB * point.getAppliedImpulse();
                }
                if (first.body >= 2) {
                    impulses[static_cast<std::size_t>(first.body - 2)] += impulse;
                }
                // A new touch of the coin target pays when it is hard enough.
                const int hit = first.body == 1 ? second.body : second.body == 1 ? first.body : 0;
                if (hit >= 2 && manifold.getNumContacts() > 0 && runStep >= kTargetFirstStep) {
                    const auto index = static_cast<std::size_t>(hit - 2);
                    if (!wasOnTarget[index] && impulse.length() >= parts.impulsePerCoin && runCoins < parts.maxCoins) {
                        runCoins += uniform(0.0f, 1.0f) < parts.extraCoinChance ? 2 : 1;
                    }
                    onTarget[index] = true;
                }
            }
            std::swap(onTarget, wasOnTarget);
            std::fill(riding.begin(), riding.end(), false);
            for (const physics::Overlapping& overlap : dispatcher.Overlaps()) {
                const Owner& a = OwnerOf(overlap.first);
                const Owner& b = OwnerOf(overlap.second);
                if (a.trigger && b.trigger && (a.body == 1 || b.body == 1)) {
                    riding[static_cast<std::size_t>((a.body == 1 ? b.body : a.body) - 2)] = true;
                }
            }
            dispatcher.ClearOverlaps();
            if (runStep >= 0) {
                riderSteps += static_cast<double>(std::count(riding.begin(), riding.end(), true));
            }
            benchmark::DoNotOptimize(poses.data());
            benchmark::DoNotOptimize(velocities.data());
            benchmark::DoNotOptimize(impulses.data());
        };

        // The bot's throws, a press and a release each, before it presses start.
        for (int thrown = 0; thrown < capacity; ++thrown) {
            throwItem(thrown);
            step(-2);
            step(-1);
        }
        const std::clock_t started = std::clock();
        for (int runStep = 0; runStep < kRunSteps; ++runStep) {
            step(runStep);
        }
        state.SetIterationTime(static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC);
        coins += runCoins;
        for (const auto& object : objects) {
            world.removeCollisionObject(object.get());
        }
    }
    state.counters["coins"] = benchmark::Counter(coins, benchmark::Counter::kAvgIterations);
    state.counters["steps"] = kRunSteps;
    // Against the game's recorded run: the hops replayed, its coins and riders beside the floor's.
    state.counters["hops"] = static_cast<double>(game.hops.size());
    state.counters["gameCoins"] = game.coins;
    state.counters["gameRiders"] = game.riderSteps;
    state.counters["riders"] = benchmark::Counter(riderSteps, benchmark::Counter::kAvgIterations);
    // Touching pairs and their points, summed over the run's steps.
    state.counters["manifolds"] = benchmark::Counter(manifolds, benchmark::Counter::kAvgIterations);
    state.counters["points"] = benchmark::Counter(points, benchmark::Counter::kAvgIterations);
    gCalculateCombinedFrictionCallback = frictionBefore;
    gCalculateCombinedRestitutionCallback = restitutionBefore;
}
BENCHMARK(OvenRunOnBulletAlone)->Apply(OvenRunCases);

/// The console's table, then the engine's time over Bullet's for each scene and body count.
class OverheadReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            // "StepThroughEngine" pairs with "StepOnBulletAlone", "OvenRunThroughEngine" with "OvenRunOnBulletAlone".
            const std::string name = run.run_name.function_name;
            const std::size_t engine = name.find("ThroughEngine");
            const std::string scene = name.substr(0, engine != std::string::npos ? engine : name.find("OnBulletAlone"));
            const std::string& args = run.run_name.args;
            const std::string what = args.empty() ? scene : scene + " with " + args;
            (engine != std::string::npos ? engine_ : bullet_)[what].push_back(run.GetAdjustedRealTime());
        }
    }
    void Finalize() override {
        for (auto& [what, engineTimes] : engine_) {
            if (auto found = bullet_.find(what); found != bullet_.end()) {
                std::vector<double>& bulletTimes = found->second;
                std::sort(engineTimes.begin(), engineTimes.end());
                std::sort(bulletTimes.begin(), bulletTimes.end());
                const double engineMedian = engineTimes[engineTimes.size() / 2];
                const double bulletMedian = bulletTimes[bulletTimes.size() / 2];
                std::printf("overhead of %s: %.3fx of medians (%.4g over %.4g), %.3fx of minima (%.4g over %.4g), "
                            "%zu runs\n",
                            what.c_str(), engineMedian / bulletMedian, engineMedian, bulletMedian,
                            engineTimes.front() / bulletTimes.front(), engineTimes.front(), bulletTimes.front(),
                            engineTimes.size());
            }
        }
        ConsoleReporter::Finalize();
    }

private:
    std::map<std::string, std::vector<double>> engine_;
    std::map<std::string, std::vector<double>> bullet_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    OverheadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
