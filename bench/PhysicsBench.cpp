// Cost of one physics step of items piled in an oven-sized box with a turning plate: through the
// engine (components, transforms, contact reports), and the same scene built directly on Bullet.
// The ratio of the two, printed at the end, is the engine's overhead.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Services.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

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
    {{0.0f, -0.05f, 0.0f}, {3.2f, 0.1f, 2.7f}},  {{-1.55f, 1.0f, 0.0f}, {0.1f, 2.0f, 2.7f}},
    {{1.55f, 1.0f, 0.0f}, {0.1f, 2.0f, 2.7f}},   {{0.0f, 1.0f, -1.3f}, {3.2f, 2.0f, 0.1f}},
    {{0.0f, 1.0f, 1.3f}, {3.2f, 2.0f, 0.1f}},    {{0.0f, 2.05f, 0.0f}, {3.2f, 0.1f, 2.7f}},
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
    engine::ScopedServices services(&silent, nullptr, nullptr);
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
BENCHMARK(StepThroughEngine)->Arg(30)->Arg(100)->Arg(300)->Iterations(kMeasuredSteps)->Repetitions(3)->Unit(benchmark::kMicrosecond);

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
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape.get(), inertia));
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
BENCHMARK(StepOnBulletAlone)->Arg(30)->Arg(100)->Arg(300)->Iterations(kMeasuredSteps)->Repetitions(3)->Unit(benchmark::kMicrosecond);

/// The console's table, then the engine's time over Bullet's for each body count.
class OverheadReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            auto& times = name == "StepThroughEngine" ? engine_ : bullet_;
            times[run.run_name.args].push_back(run.GetAdjustedRealTime());
        }
    }
    void Finalize() override {
        for (auto& [bodies, engineTimes] : engine_) {
            if (auto found = bullet_.find(bodies); found != bullet_.end()) {
                std::printf("overhead with %s bodies: %.3fx (medians of %zu runs)\n", bodies.c_str(),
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
