// Cost of the frame loop: a scene of objects each with a component that works every step and frame,
// the cost of copying a template and of closing a world. Reports heap allocations per frame, which should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace {

std::atomic<long> allocations{0};

class Spinner final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "BenchSpinner";
    float angle = 0.0f;

protected:
    void OnPhysicsStep() override { angle += 5.0f; }
    void OnFrame() override { GetTransform().SetLocalRotation(engine::Quaternion::Euler({0, angle, 0})); }
};

void FrameOfObjects(benchmark::State& state) {
    engine::Log silent(nullptr);
    engine::ScopedService<engine::Log> services(silent);
    engine::World world;
    const auto objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        world.CreateObject("Item").AddComponent<Spinner>();
    }
    world.Frame(engine::FrameTime::kPhysicsStep);  // first-frame hooks

    const long before = allocations.load();
    for (auto _ : state) {
        world.Frame(engine::FrameTime::kPhysicsStep);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations.load() - before) / frames;
    state.counters["ns/component"] =
        benchmark::Counter(frames * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameOfObjects)->Arg(100)->Arg(1000)->Arg(10000);

void CopyTemplate(benchmark::State& state) {
    engine::Log silent(nullptr);
    engine::ScopedService<engine::Log> services(silent);
    engine::World world;
    engine::Template item("Item", std::make_unique<engine::GameObject>("Item"));
    for (int i = 0; i < 4; ++i) {
        item.Root().CreateChild("Piece").AddComponent<Spinner>();
    }
    for (auto _ : state) {
        engine::GameObject& copy = *world.Instantiate(item, {0, 1, 0}, engine::Quaternion::Identity());
        world.Destroy(copy);
        world.Frame(0.0f);
    }
}
BENCHMARK(CopyTemplate);

// Closing a world destroys every root object: the time per object should not grow with their number.
void CloseWorld(benchmark::State& state) {
    engine::Log silent(nullptr);
    engine::ScopedService<engine::Log> services(silent);
    const auto objects = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        for (int i = 0; i < objects; ++i) {
            world->CreateObject("Item").AddComponent<Spinner>();
        }
        state.ResumeTiming();
        world.reset();
    }
    state.counters["ns/object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CloseWorld)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

// Counting every allocation of the process; the loop above reads the difference.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

BENCHMARK_MAIN();
