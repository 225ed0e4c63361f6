/*
 * Runs an item's timed reactions and its burning. Each physics step adds to the cooking time and
 * fires the reaction sets that have become due, whose to-dos may create objects, send flowchart
 * messages or set the item alight. Fire can also come from touching a burning item, and both ways
 * go through CatchFire. From then on OnFrame darkens the item's renderers until burnDuration has
 * passed.
 */
#include "game/play/Microwaveable.h"

#include <algorithm>
#include <sstream>

#include "game/play/FireManager.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

// Reports the first empty entry with its index; an empty list passes. T needs a TypeName for the
// message.
template <class T>
engine::Problem AllSet(const std::vector<engine::Ref<T>>& entries, std::string_view field) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) {
            return "field \"" + std::string(field) + "[" + std::to_string(i) + "]\": must name an object with a " +
                   std::string(T::TypeName);
        }
    }
    return std::nullopt;
}

}  // namespace

void MicrowaveableInnerParameters::Describe(engine::TypeBuilder<MicrowaveableInnerParameters>& type) {
    type.Field("chance", &MicrowaveableInnerParameters::chance)
        .Field("objectsToInstantiate", &MicrowaveableInnerParameters::objectsToInstantiate)
        .Field("messagesToSend", &MicrowaveableInnerParameters::messagesToSend)
        .Field("isFire", &MicrowaveableInnerParameters::isFire);
}

void MicrowaveableParameters::Describe(engine::TypeBuilder<MicrowaveableParameters>& type) {
    type.Field("minDuration", &MicrowaveableParameters::minDuration)
        .Field("maxDuration", &MicrowaveableParameters::maxDuration)
        .Field("toDos", &MicrowaveableParameters::toDos)
        .Validation(&MicrowaveableParameters::Validate);
}

// Draws the time on the first call and keeps it. A fresh draw on every step would give the set a
// new chance to be due each time and pull it towards minDuration.
float MicrowaveableParameters::GetDuration() {
    if (!randomizedDurationInitialized_) {
        randomizedDuration_ = engine::Service<engine::RandomSource>::Get().Range(minDuration, maxDuration);
        randomizedDurationInitialized_ = true;
    }
    return randomizedDuration_;
}

engine::Problem MicrowaveableParameters::Validate() const {
    // Equal limits are allowed and give a fixed time; the negated form also refuses NaN.
    if (!(minDuration <= maxDuration)) {
        std::ostringstream message;
        message << "field \"maxDuration\": " << maxDuration << " is below minDuration " << minDuration;
        return message.str();
    }
    return AllSet(toDos, "toDos");
}

void Microwaveable::Describe(engine::TypeBuilder<Microwaveable>& type) {
    type.Field("parameters", &Microwaveable::parameters)
        .Field("burnDuration", &Microwaveable::burnDuration)
        .Field("fireAmount", &Microwaveable::fireAmount)
        .Field("fireManager", &Microwaveable::fireManager)
        .Field("onFire", &Microwaveable::onFire)
        .Field("canReceiveFire", &Microwaveable::canReceiveFire)
        .Field("onFireObjectsToInstantiate", &Microwaveable::onFireObjectsToInstantiate)
        .Field("onFireMessagesToSend", &Microwaveable::onFireMessagesToSend)
        .Operation("AddFireAmountToFireManager", &Microwaveable::AddFireAmountToFireManager)
        .Validation(&Microwaveable::Validate);
}

engine::Problem Microwaveable::Validate() const { return AllSet(parameters, "parameters"); }

// Adds the amount again on every call, so CatchFire must run only once for an item.
void Microwaveable::AddFireAmountToFireManager() {
    if (fireManager) {
        fireManager->fireAmount += fireAmount;
    }
}

// The renderers are collected once, so ones added below the item later are not darkened.
void Microwaveable::OnFirstFrame() {
    flowchart_ = Object().GetComponent<flowchart::Flowchart>();
    meshRenderers_.clear();
    for (render::MeshRenderer* renderer : Object().GetComponentsInChildren<render::MeshRenderer>()) {
        meshRenderers_.emplace_back(renderer);
    }
}

// A set that drew 2.5 s fires on the first step where duration_ has reached 2.5. Each of its
// to-dos then gets its own draw: a chance of 0.3 happens when the draw is 0.3 or less.
void Microwaveable::OnPhysicsStep() {
    duration_ += engine::FrameTime::kPhysicsStep;
    for (const auto& reaction : parameters) {
        // Every set is examined on every step, so each draws its cooking time on the first one.
        if (!reaction || reaction->GetDuration() > duration_ || reaction->IsTriggered()) {
            continue;
        }
        for (const auto& toDo : reaction->toDos) {
            if (!toDo) {
                continue;
            }
            // A chance of 0 still happens on a draw of exactly 0.
            if (toDo->chance >= engine::Service<engine::RandomSource>::Get().Range(0.0f, 1.0f)) {
                CarryOut(*toDo);
            }
        }
        // Set even when every chance missed, so a set gets one round of draws and no more.
        reaction->SetTriggered(true);
    }
}

void Microwaveable::CarryOut(MicrowaveableInnerParameters& toDo) {
    if (toDo.isFire) {
        // An item burns only once: a fire to-do on a burning item is skipped whole.
        if (onFire) {
            return;
        }
        CatchFire();
    }
    Instantiate(toDo.objectsToInstantiate);
    Send(toDo.messagesToSend);
}

// Does not test onFire itself; both callers do so first, which keeps the fire amount from being
// added twice.
void Microwaveable::CatchFire() {
    onFire = true;
    AddFireAmountToFireManager();
}

void Microwaveable::Instantiate(const std::vector<engine::TemplateRef>& templates) {
    for (const auto& source : templates) {
        if (source) {
            GetWorld().Instantiate(*source, Object());
        }
    }
}

// Without a flowchart the messages are dropped, while the objects of the same to-do are still
// created.
void Microwaveable::Send(const std::vector<std::string>& messages) {
    if (!flowchart_) {
        return;
    }
    for (const std::string& message : messages) {
        flowchart_->SendMessage(message);
    }
}

void Microwaveable::OnFrame() {
    // Tested before the time is added, so the frame that passes burnDuration still runs and leaves
    // the item fully black.
    if (!onFire || burnedDuration_ > burnDuration) {
        return;
    }
    burnedDuration_ += GetWorld().Time().deltaTime;
    // With a burnDuration of 4 s, 1 s of burning gives 0.25 and a grey of 0.75. A duration of 0
    // skips the division and turns the item black at once.
    const float t = burnDuration > 0.0f ? std::clamp(burnedDuration_ / burnDuration, 0.0f, 1.0f) : 1.0f;
    const engine::Color burnt{1.0f - t, 1.0f - t, 1.0f - t, 1.0f};
    for (const auto& renderer : meshRenderers_) {
        if (renderer) {
            // Overwrites the material colours with the grey instead of tinting them, so
            // differences between materials disappear from the first burning frame.
            std::fill(renderer->materialColors.begin(), renderer->materialColors.end(), burnt);
        }
    }
}

// Catching fire from a neighbour uses the item's own onFire lists and involves no chance. The
// neighbour has to be burning already when it enters.
void Microwaveable::OnTriggerEnter(engine::Collider& other) {
    if (!canReceiveFire || onFire) {
        return;
    }
    const auto* neighbour = other.Object().GetComponent<Microwaveable>();
    if (neighbour == nullptr || !neighbour->onFire) {
        return;
    }
    CatchFire();
    Instantiate(onFireObjectsToInstantiate);
    Send(onFireMessagesToSend);
}

}  // namespace game
