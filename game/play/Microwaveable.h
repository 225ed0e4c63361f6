#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace flowchart {
class Flowchart;
}
namespace render {
class MeshRenderer;
}

namespace game {

class FireManager;

/// One to-do of a reaction: it happens with its chance and then creates objects on the item, sets it
/// on fire and sends messages to the item's flowchart. Authored as a component of its own on an
/// object of the item's template (references name objects, so one per object), so that a reaction
/// can list several.
class MicrowaveableInnerParameters final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "MicrowaveableInnerParameters";
    static void Describe(engine::TypeBuilder<MicrowaveableInnerParameters>& type);

    /// Probability (0..1) that the to-do happens.
    float chance = 1.0f;
    /// Created as children of the item, keeping their own local placement.
    std::vector<engine::TemplateRef> objectsToInstantiate;
    /// Sent to the item's own flowchart, in order.
    std::vector<std::string> messagesToSend;
    bool isFire = false;
};

/// One reaction of an item: after a cooking time drawn once from [minDuration, maxDuration] it
/// carries out its to-dos, at most once. Authored like a to-do, one per object of the item's template;
/// the item and each of its copies keep their own drawn time.
class MicrowaveableParameters final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "MicrowaveableParameters";
    static void Describe(engine::TypeBuilder<MicrowaveableParameters>& type);

    float minDuration = 0.0f;
    float maxDuration = 0.0f;
    std::vector<engine::Ref<MicrowaveableInnerParameters>> toDos;

    /// The cooking time; drawn on the first call, the same value afterwards.
    float GetDuration();
    bool IsTriggered() const { return triggered_; }
    void SetTriggered(bool triggered) { triggered_ = triggered; }

    engine::Problem Validate() const;

private:
    float randomizedDuration_ = 0.0f;
    bool randomizedDurationInitialized_ = false;
    bool triggered_ = false;
};

/// Makes a thrown item react to being cooked. Inert while disabled (the play controller switches the
/// thrown items on once the oven has warmed up); then it counts its own cooking time on the physics
/// steps, fires its reactions as they come due, darkens from its colour to black while it burns, and
/// sets burning neighbours' fire to itself through its trigger volume, enabled or not.
class Microwaveable final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Microwaveable";
    static void Describe(engine::TypeBuilder<Microwaveable>& type);

    /// Examined in order on every step.
    std::vector<engine::Ref<MicrowaveableParameters>> parameters;
    /// Seconds from its own colour to black.
    float burnDuration = 9.0f;
    /// Added to the scene's fire tally when the item catches fire.
    float fireAmount = 1.0f;
    /// Set by the thrower on every copy it throws.
    engine::Ref<FireManager> fireManager;
    bool onFire = false;
    /// A burning neighbour may set it on fire.
    bool canReceiveFire = true;
    /// Created and sent when a neighbour sets it on fire.
    std::vector<engine::TemplateRef> onFireObjectsToInstantiate;
    std::vector<std::string> onFireMessagesToSend;

    void AddFireAmountToFireManager();

    /// Cooking time so far, in seconds of game time.
    float Duration() const { return duration_; }

    engine::Problem Validate() const;

protected:
    /// Takes the item's own flowchart and the mesh renderers of the item and its active descendants;
    /// objects created on the item later are not recoloured.
    void OnFirstFrame() override;
    /// The cooking step.
    void OnPhysicsStep() override;
    /// The burning colour.
    void OnFrame() override;
    /// Fire spreading from a burning neighbour.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void CarryOut(MicrowaveableInnerParameters& toDo);
    void CatchFire();
    void Instantiate(const std::vector<engine::TemplateRef>& templates);
    void Send(const std::vector<std::string>& messages);

    engine::Ref<flowchart::Flowchart> flowchart_;
    std::vector<engine::Ref<render::MeshRenderer>> meshRenderers_;
    float duration_ = 0.0f;
    float burnedDuration_ = 0.0f;
};

}  // namespace game
