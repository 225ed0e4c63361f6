// Cost of one physics step of items piled in an oven-sized box with a turning plate: through the
// engine (components, transforms, contact reports), and the same scene built directly on Bullet.
// Then one oven run of the shipped play scene as the bot plays it with five ice cubes, against the
// same oven, plate, trigger volumes and throws built directly on Bullet: the floor of a run.
// The ratios of the two, printed at the end, are the engine's overhead.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/runtime/Session.h"
#include "app/selfplay/SelfPlayer.h"
#include "game/play/Thrower.h"
#include "game/state/GameProgress.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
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

// The self-played run spans the start sequence's second and the 18.5 s cycle; the plate turns from
// the start of the cycle until the oven switches off 13.5 s into it.
constexpr int kRunSteps = 975;
constexpr int kPlateFirstStep = 50;
constexpr int kPlateLastStep = kPlateFirstStep + 675;
constexpr int kRunRepetitions = 7;
constexpr int kIceCube = 0;

/// The bot keeps throwing ice cubes: item 0 only, with money for the paid throws.
void PrepareIceCubeSave() { game::GameProgress::SetMoney(game::GameProgress::microwaveablesUnlockPrice[1] - 1.0f); }

void OvenRunThroughEngine(benchmark::State& state) {
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / ("microwave-physics-bench-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(prefs);
    app::SessionSettings settings;
    settings.prefsFile = prefs.string();
    settings.seed = 1;
    {
        app::Session session(settings, nullptr);
        if (auto problem = session.Start("Play")) {
            state.SkipWithError(problem->c_str());
            return;
        }
        selfplay::SelfPlayer player(session, 1.0f / 60.0f, nullptr);
        for (auto _ : state) {
            PrepareIceCubeSave();
            selfplay::CycleReport report;
            if (auto problem = player.PlayCycle(report)) {
                state.SkipWithError(problem->c_str());
                break;
            }
            if (report.throws != report.capacity || report.lastItem != kIceCube) {
                state.SkipWithError("the bot did not fill the oven with ice cubes");
                break;
            }
            state.SetIterationTime(report.runMs / 1000.0);
        }
    }
    std::filesystem::remove(prefs);
}
BENCHMARK(OvenRunThroughEngine)
    ->Iterations(5)
    ->Repetitions(kRunRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// What a collision object is to the pair filter: whose it is and what it does.
struct Owner {
    int body = 0;  // 0 for static colliders
    bool trigger = false;
    bool dynamic = false;
};

const Owner& OwnerOf(const btBroadphaseProxy* proxy) {
    return *static_cast<const Owner*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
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

btVector3 ToBullet(engine::Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }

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
/// kinematic plate with its coin target and the zone its riders are carried by, the thrower's place
/// and the ice cube.
struct OvenParts {
    std::vector<PlacedBox> statics;
    btTransform plate;
    std::vector<PlacedBox> plateParts;  // in the world, at the plate's first pose
    btVector3 spawn;
    float cubeMass = 1.0f;
    float cubeAngularDrag = 0.0f;
    PlacedBox cube;  // at the origin
    PlacedBox cubeZone;
};

std::optional<std::string> ReadOvenParts(OvenParts& parts) {
    app::RegisterContentTypes();
    content::DirectoryContentSource files(app::ContentFolder(""));
    content::ContentLibrary library(files);
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    if (auto problem = library.BuildScene("Play", roots)) {
        return problem;
    }
    const game::Thrower* thrower = nullptr;
    for (const auto& root : roots) {
        for (const physics::BoxCollider* box : root->GetComponentsInChildren<physics::BoxCollider>()) {
            if (!box->Enabled()) {
                continue;
            }
            const engine::GameObject* bodyObject = nullptr;
            for (const engine::GameObject* node = &box->Object(); node != nullptr && bodyObject == nullptr;
                 node = node->Parent()) {
                bodyObject = node->GetComponent<physics::RigidBody>() != nullptr ? node : nullptr;
            }
            if (bodyObject == nullptr) {
                parts.statics.push_back(Place(*box));
            } else {
                const engine::Transform& plate = bodyObject->GetTransform();
                parts.plate = btTransform(ToBullet(plate.Rotation()), ToBullet(plate.Position()));
                parts.plateParts.push_back(Place(*box));
            }
        }
        thrower = thrower != nullptr ? thrower : root->GetComponentInChildren<game::Thrower>();
    }
    if (thrower == nullptr || thrower->objectsToThrow.empty() || !thrower->objectsToThrow[kIceCube]) {
        return std::string("the play scene has no thrower with an ice cube");
    }
    parts.spawn = ToBullet(thrower->GetTransform().Position() + engine::Vector3{0.0f, 0.5f, 0.5f});
    const engine::GameObject& cube = thrower->objectsToThrow[kIceCube]->Root();
    const auto* body = cube.GetComponent<physics::RigidBody>();
    if (body == nullptr) {
        return std::string("the ice cube has no body");
    }
    parts.cubeMass = body->mass;
    parts.cubeAngularDrag = body->angularDrag;
    for (const physics::BoxCollider* box : cube.GetComponentsInChildren<physics::BoxCollider>()) {
        (box->isTrigger ? parts.cubeZone : parts.cube) = Place(*box);
    }
    return std::nullopt;
}

/// The oven run on Bullet alone, with the engine's trigger dispatcher and pair rules: five ice cubes
/// thrown as the bot throws them, each carrying its fire volume; the plate turned by teleporting it,
/// and the cubes its zone overlaps carried along as the engine carries riders; poses and the contact
/// impulses read out every step as a game would.
void OvenRunOnBulletAlone(benchmark::State& state) {
    OvenParts parts;
    if (auto problem = ReadOvenParts(parts)) {
        state.SkipWithError(problem->c_str());
        return;
    }
    const btScalar angularDamping =
        parts.cubeAngularDrag > 0.0f ? 1.0f - std::pow(1.0f + parts.cubeAngularDrag * kStep, -1.0f / kStep) : 0.0f;
    const int capacity = game::GameProgress::defaultCapacity;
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

    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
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
        const auto solid = [&](const PlacedBox& box, int flags, Owner* who) -> btCollisionObject& {
            shapes.push_back(std::make_unique<btBoxShape>(box.half));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes.back().get());
            object->setWorldTransform(box.pose);
            object->setFriction(box.friction);
            object->setRestitution(box.bounciness);
            object->setCollisionFlags(flags);
            object->setUserPointer(who);
            object->forceActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(object.get());
            objects.push_back(std::move(object));
            return *objects.back();
        };
        constexpr int kTriggerFlags =
            btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
        for (const PlacedBox& box : parts.statics) {
            solid(box, box.trigger ? kTriggerFlags : btCollisionObject::CF_STATIC_OBJECT, owner(0, box.trigger, false));
        }

        // The plate: a kinematic body of its solid part, and its zone placed with it.
        Owner* plateOwner = owner(1, false, false);
        btRigidBody* plate = nullptr;
        std::vector<std::pair<btCollisionObject*, btTransform>> plateZones;  // with their pose on the plate
        for (const PlacedBox& box : parts.plateParts) {
            if (box.trigger) {
                btCollisionObject& zone = solid(box, kTriggerFlags, owner(1, true, false));
                plateZones.emplace_back(&zone, parts.plate.inverse() * box.pose);
                continue;
            }
            shapes.push_back(std::make_unique<btBoxShape>(box.half));
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shapes.back().get(), btVector3(0, 0, 0)));
            body->setWorldTransform(box.pose);
            body->setFriction(box.friction);
            body->setRestitution(box.bounciness);
            body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            body->forceActivationState(DISABLE_DEACTIVATION);
            body->setUserPointer(plateOwner);
            world.addRigidBody(body.get());
            plate = body.get();
            objects.push_back(std::move(body));
        }
        const btTransform solidOnPlate = parts.plate.inverse() * plate->getWorldTransform();

        // The cubes, thrown one every other step.
        shapes.push_back(std::make_unique<btBoxShape>(parts.cube.half));
        btCollisionShape& cubeShape = *shapes.back();
        shapes.push_back(std::make_unique<btBoxShape>(parts.cubeZone.half));
        btCollisionShape& cubeZoneShape = *shapes.back();
        btVector3 inertia;
        cubeShape.calculateLocalInertia(parts.cubeMass, inertia);
        std::vector<btRigidBody*> cubes;
        std::vector<btCollisionObject*> cubeZones;
        std::vector<btTransform> poses(static_cast<std::size_t>(capacity));
        std::vector<btVector3> impulses(static_cast<std::size_t>(capacity));
        const btScalar thinnest = parts.cube.half[parts.cube.half.minAxis()];
        const auto hold = [&](std::unique_ptr<btCollisionObject> object) {
            objects.push_back(std::move(object));
            return objects.back().get();
        };
        const auto throwCube = [&](int index) {
            const engine::Vector3 turn{uniform(0, 360), uniform(0, 360), uniform(0, 360)};
            const btTransform at(ToBullet(engine::Quaternion::Euler(turn)), parts.spawn);
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(parts.cubeMass, nullptr, &cubeShape, inertia));
            body->setWorldTransform(at);
            body->setInterpolationWorldTransform(at);
            body->setFriction(parts.cube.friction);
            body->setRestitution(parts.cube.bounciness);
            body->setDamping(0, angularDamping);
            body->forceActivationState(DISABLE_DEACTIVATION);
            body->setCcdMotionThreshold(thinnest);
            body->setCcdSweptSphereRadius(thinnest);
            body->setUserPointer(owner(2 + index, false, true));
            // The bot's swipe: forward and up, a little to the side, for a landing on the plate.
            const float speed = 2.7f * uniform(0.9f, 1.1f);
            const float angle = uniform(-0.35f, 0.35f);
            const btVector3 along(std::sin(angle), std::cos(angle), 1.0f);
            body->applyCentralForce(along * (speed * parts.cubeMass / kStep));
            world.addRigidBody(body.get());
            cubes.push_back(static_cast<btRigidBody*>(hold(std::move(body))));

            auto zone = std::make_unique<btCollisionObject>();
            zone->setCollisionShape(&cubeZoneShape);
            zone->setWorldTransform(at);
            zone->setCollisionFlags(kTriggerFlags);
            zone->forceActivationState(DISABLE_DEACTIVATION);
            zone->setUserPointer(owner(2 + index, true, false));
            world.addCollisionObject(zone.get());
            cubeZones.push_back(hold(std::move(zone)));
        };

        const btQuaternion turn(btVector3(0, 1, 0), btRadians(5.0f));
        btTransform platePose = parts.plate;
        std::vector<bool> riding(static_cast<std::size_t>(capacity), false);
        for (int step = 0; step < kRunSteps; ++step) {
            if (step % 2 == 0 && step / 2 < capacity) {
                throwCube(step / 2);
            }
            if (step >= kPlateFirstStep && step < kPlateLastStep) {
                // The plate turns about its own axis; its riders hang from it and turn along.
                const btTransform turned(platePose.getRotation() * turn, platePose.getOrigin());
                const btTransform carry = turned * platePose.inverse();
                platePose = turned;
                plate->setWorldTransform(platePose * solidOnPlate);
                plate->setInterpolationWorldTransform(plate->getWorldTransform());
                for (auto& [zone, onPlate] : plateZones) {
                    zone->setWorldTransform(platePose * onPlate);
                }
                for (std::size_t i = 0; i < cubes.size(); ++i) {
                    if (riding[i]) {
                        cubes[i]->setWorldTransform(carry * cubes[i]->getWorldTransform());
                        cubes[i]->setInterpolationWorldTransform(cubes[i]->getWorldTransform());
                    }
                }
            }
            for (std::size_t i = 0; i < cubes.size(); ++i) {
                cubeZones[i]->setWorldTransform(cubes[i]->getWorldTransform());
            }
            world.stepSimulation(kStep, 0);

            for (std::size_t i = 0; i < cubes.size(); ++i) {
                poses[i] = cubes[i]->getWorldTransform();
                impulses[i] = btVector3(0, 0, 0);
            }
            for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
                const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
                const auto& first = *static_cast<const Owner*>(manifold.getBody0()->getUserPointer());
                for (int p = 0; p < manifold.getNumContacts(); ++p) {
                    const btManifoldPoint& point = manifold.getContactPoint(p);
                    if (first.body >= 2) {
                        const auto cube = static_cast<std::size_t>(first.body - 2);
                        impulses[cube] += point.m_normalWorldOnB * point.getAppliedImpulse();
                    }
                }
            }
            std::fill(riding.begin(), riding.end(), false);
            for (const physics::Overlapping& overlap : dispatcher.Overlaps()) {
                const auto& a = *static_cast<const Owner*>(overlap.first->getUserPointer());
                const auto& b = *static_cast<const Owner*>(overlap.second->getUserPointer());
                if (a.trigger && b.trigger && (a.body == 1 || b.body == 1)) {
                    riding[static_cast<std::size_t>((a.body == 1 ? b.body : a.body) - 2)] = true;
                }
            }
            dispatcher.ClearOverlaps();
            benchmark::DoNotOptimize(poses.data());
            benchmark::DoNotOptimize(impulses.data());
        }
        for (const auto& object : objects) {
            world.removeCollisionObject(object.get());
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    gCalculateCombinedFrictionCallback = frictionBefore;
    gCalculateCombinedRestitutionCallback = restitutionBefore;
}
BENCHMARK(OvenRunOnBulletAlone)
    ->Iterations(5)
    ->Repetitions(kRunRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
            const std::string what = args.empty() ? scene : scene + " with " + args + " bodies";
            (engine != std::string::npos ? engine_ : bullet_)[what].push_back(run.GetAdjustedRealTime());
        }
    }
    void Finalize() override {
        for (auto& [what, engineTimes] : engine_) {
            if (auto found = bullet_.find(what); found != bullet_.end()) {
                std::printf("overhead of %s: %.3fx (medians of %zu runs)\n", what.c_str(),
                            Median(engineTimes) / Median(found->second), engineTimes.size());
            }
        }
        ConsoleReporter::Finalize();
    }

private:
    static double Median(std::vector<double>& times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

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
