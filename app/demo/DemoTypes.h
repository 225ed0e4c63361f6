#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace demo {

/// Drops copies of a template at random spots, then ends the run once they have all expired (at once
/// when it has no template to drop).
class DemoSpawner final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "DemoSpawner";
    static void Describe(engine::TypeBuilder<DemoSpawner>& type);

    engine::TemplateRef item;
    float interval = 0.5f;
    int count = 5;
    float spread = 1.0f;

protected:
    void OnPhysicsStep() override;
    void OnFrame() override;

private:
    float sinceLastSpawn_ = 0.0f;
    int spawned_ = 0;
};

/// Falls at a constant speed and removes its object when its time is up.
class DemoFaller final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "DemoFaller";
    static void Describe(engine::TypeBuilder<DemoFaller>& type);

    float speed = 1.0f;
    float lifetime = 1.5f;

protected:
    void OnFrame() override;

private:
    float age_ = 0.0f;
};

/// Makes the demo types known to content files.
void RegisterDemoTypes();

}  // namespace demo
