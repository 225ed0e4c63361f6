/*
 * Runs a small demo: one component drops copies of a template on physics steps and asks the world
 * to quit when they are gone, while another sinks its object and destroys it at the end of its
 * life. The spawner keeps no list of its copies and looks for the template's tag instead.
 * Registration puts both, and the banner, into the global registry.
 */
#include "app/demo/DemoTypes.h"

#include "app/demo/DemoTopBanner.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace demo {

void DemoSpawner::Describe(engine::TypeBuilder<DemoSpawner>& type) {
    type.Field("item", &DemoSpawner::item)
        .Field("interval", &DemoSpawner::interval)
        .Field("count", &DemoSpawner::count)
        .Field("spread", &DemoSpawner::spread);
}

void DemoSpawner::OnPhysicsStep() {
    if (item == nullptr || spawned_ >= count) {
        return;
    }
    sinceLastSpawn_ += engine::FrameTime::kPhysicsStep;
    if (sinceLastSpawn_ < interval) {
        return;
    }
    // The overshoot is dropped, so gaps are whole physics steps: were a step 0.02 s, an interval
    // of 0.05 would drop every 0.06 s.
    sinceLastSpawn_ = 0.0f;
    engine::RandomSource& random = engine::Service<engine::RandomSource>::Get();
    const engine::Vector3 offset{random.Range(-spread, spread), 0.0f, random.Range(-spread, spread)};
    engine::GameObject* copy = GetWorld().Instantiate(*item, GetTransform().Position() + offset, random.Orientation());
    // Counted even when no copy came back, so the run can still reach its end.
    ++spawned_;
    if (copy != nullptr) {
        engine::Service<engine::Log>::Get().Write("DemoSpawner: dropped " + copy->Name() + " " +
                                                  std::to_string(spawned_) + " of " + std::to_string(count));
    }
}

// The tag search waits until the last drop, or a gap between drops would end the run. Other
// objects with the same tag hold it open too.
void DemoSpawner::OnFrame() {
    // Without an item there is nothing to drop or to wait for.
    const bool expired =
        item == nullptr || (spawned_ >= count && GetWorld().FindObjectsWithTag(item->Root().Tag()).empty());
    if (expired) {
        engine::Service<engine::Log>::Get().Write("DemoSpawner: all items expired, ending the run");
        GetWorld().RequestQuit();
    }
}

void DemoFaller::Describe(engine::TypeBuilder<DemoFaller>& type) {
    type.Field("speed", &DemoFaller::speed).Field("lifetime", &DemoFaller::lifetime);
}

void DemoFaller::OnFrame() {
    const float delta = GetWorld().Time().deltaTime;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() - engine::Vector3{0.0f, speed * delta, 0.0f});
    age_ += delta;
    if (age_ >= lifetime) {
        GetWorld().Destroy(Object());
    }
}

void RegisterDemoTypes() {
    engine::Registry::Global().Register<DemoSpawner>();
    engine::Registry::Global().Register<DemoFaller>();
    engine::Registry::Global().Register<DemoTopBanner>();
}

}  // namespace demo
