/*
 * Gives tests one component that carries many kinds of field, so that scenes can set, copy and
 * wire them by name. Describe ties the names used in scene data to the members, and the operations
 * log each call with its argument before acting on it. A test can then read calls to see what
 * arrived and in what order.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneEvent.h"

namespace testing_support {

/// A component with a public field of every kind and a few operations, for loader, copy and event
/// tests. Operations write what they received into calls.
class Probe : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Probe";
    // A member missing here is unknown by name to the type description, so a new field or
    // operation needs its entry as well as its declaration.
    static void Describe(engine::TypeBuilder<Probe>& type) {
        type.Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("flag", &Probe::flag)
            .Field("text", &Probe::text)
            .Field("tint", &Probe::tint)
            .Field("offset", &Probe::offset)
            .Field("target", &Probe::target)
            .Field("peer", &Probe::peer)
            .Field("spawn", &Probe::spawn)
            .Field("picture", &Probe::picture, engine::TemplateUse::Shows)
            .Field("onPoke", &Probe::onPoke)
            .Field("numbers", &Probe::numbers)
            .Field("targets", &Probe::targets)
            .Operation("Poke", &Probe::Poke)
            .Operation("Add", &Probe::Add)
            .Operation("Say", &Probe::Say);
    }

    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string text;
    engine::Color tint;
    engine::Vector3 offset;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> peer;
    engine::TemplateRef spawn;
    engine::TemplateRef picture;
    engine::SceneEvent onPoke;
    std::vector<int> numbers;
    std::vector<engine::Ref<engine::GameObject>> targets;

    // Left out of Describe, since it is the test's record and not authored data.
    std::vector<std::string> calls;

    void Poke() {
        // Logged before the event fires, so any call the event makes back into this probe appears
        // after "Poke".
        calls.push_back("Poke");
        onPoke.Invoke();
    }
    void Add(int amount) {
        calls.push_back("Add " + std::to_string(amount));
        count += amount;
    }
    void Say(const std::string& line) { calls.push_back("Say " + line); }
};

}  // namespace testing_support
