#include "platform/flowchart/Commands.h"

#include "platform/engine/FieldChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/flowchart/Flowchart.h"

namespace flowchart {

namespace {

engine::Problem RequireText(const std::string& text, const char* field) {
    if (text.empty()) {
        return "field \"" + std::string(field) + "\": must not be empty";
    }
    return std::nullopt;
}

/// The target of a command whose object may have gone since the scene was loaded.
engine::GameObject* LiveTarget(const engine::Ref<engine::GameObject>& target, const FlowchartCommand& command) {
    engine::GameObject* object = target.Get();
    if (object == nullptr || object->IsDestroyed()) {
        engine::Service<engine::Log>::Get().Write(std::string(command.Type().Name()) + " on \"" +
                                                  command.Object().Path() + "\": its target no longer exists");
        return nullptr;
    }
    return object;
}

}  // namespace

engine::Problem RequireNotNegative(float value, const char* field) {
    if (!(value >= 0.0f)) {
        return "field \"" + std::string(field) + "\": must not be negative, got " + std::to_string(value);
    }
    return std::nullopt;
}

void WaitCommand::Describe(engine::TypeBuilder<WaitCommand>& type) {
    type.Field("duration", &WaitCommand::duration)
        .Field("realTime", &WaitCommand::realTime)
        .Validation(&WaitCommand::Validate);
}

engine::Problem WaitCommand::Validate() const { return RequireNotNegative(duration, "duration"); }

// The two clocks part when the game speed is not 1; at speed 0 only a wait on real time comes to
// an end.
double WaitCommand::Now(const CommandContext& context) const {
    return realTime ? context.world.Time().realTime : context.world.Time().time;
}

// Stores the end as a point in time, so no remaining time has to be counted down frame by frame.
// The check at once lets a zero wait finish here: begun at 12.0, it ends at 12.0.
bool WaitCommand::Begin(CommandContext& context) {
    until_ = Now(context) + duration;
    return Continue(context);
}

// The tolerance ends the wait on a frame that falls short only by rounding, instead of one frame
// later.
bool WaitCommand::Continue(CommandContext& context) { return Now(context) >= until_ - kTimeTolerance; }

void SetActiveCommand::Describe(engine::TypeBuilder<SetActiveCommand>& type) {
    type.Field("target", &SetActiveCommand::target)
        .Field("active", &SetActiveCommand::active)
        .Validation(&SetActiveCommand::Validate);
}

engine::Problem SetActiveCommand::Validate() const { return engine::checks::RequireObject(target, "target"); }

bool SetActiveCommand::Begin(CommandContext&) {
    if (engine::GameObject* object = LiveTarget(target, *this)) {
        object->SetActive(active);
    }
    return true;
}

void SetEnabledCommand::Describe(engine::TypeBuilder<SetEnabledCommand>& type) {
    type.Field("target", &SetEnabledCommand::target)
        .Field("component", &SetEnabledCommand::component)
        .Field("enabled", &SetEnabledCommand::enabled)
        .Validation(&SetEnabledCommand::Validate);
}

engine::Problem SetEnabledCommand::Validate() const {
    if (auto problem = engine::checks::RequireObject(target, "target")) {
        return problem;
    }
    if (engine::Registry::Global().Find(component) == nullptr) {
        return "field \"component\": unknown component type \"" + component + "\"";
    }
    return std::nullopt;
}

bool SetEnabledCommand::Begin(CommandContext&) {
    engine::GameObject* object = LiveTarget(target, *this);
    if (object == nullptr) {
        return true;
    }
    const engine::TypeInfo* type = engine::Registry::Global().Find(component);
    for (const auto& candidate : object->Components()) {
        if (!candidate->IsDestroyed() && type->IsInstance(*candidate)) {
            candidate->SetEnabled(enabled);
            return true;
        }
    }
    engine::Service<engine::Log>::Get().Write("SetEnabled on \"" + Object().Path() + "\": \"" + object->Path() +
                                              "\" has no " + component);
    return true;
}

void CallCommand::Describe(engine::TypeBuilder<CallCommand>& type) { type.Field("calls", &CallCommand::calls); }

bool CallCommand::Begin(CommandContext&) {
    calls.Invoke();
    return true;
}

void SendMessageCommand::Describe(engine::TypeBuilder<SendMessageCommand>& type) {
    type.Field("flowchart", &SendMessageCommand::flowchart)
        .Field("message", &SendMessageCommand::message)
        .Validation(&SendMessageCommand::Validate);
}

engine::Problem SendMessageCommand::Validate() const { return RequireText(message, "message"); }

bool SendMessageCommand::Begin(CommandContext& context) {
    // With no receiver set, the message goes to the flowchart this command runs in.
    Flowchart* receiver = flowchart ? flowchart.Get() : &context.flowchart;
    receiver->SendMessage(message);
    return true;
}

void LoadSceneCommand::Describe(engine::TypeBuilder<LoadSceneCommand>& type) {
    type.SceneNameField("scene", &LoadSceneCommand::scene).Validation(&LoadSceneCommand::Validate);
}

engine::Problem LoadSceneCommand::Validate() const { return RequireText(scene, "scene"); }

bool LoadSceneCommand::Begin(CommandContext& context) {
    // Only a request: the old scene is still in place when this returns, and the world changes it
    // at the end of a frame. Loading directly would be refused while hooks run.
    context.world.RequestSceneLoad(scene);
    return true;
}

bool QuitCommand::Begin(CommandContext& context) {
    context.world.RequestQuit();
    return true;
}

void MoveObjectCommand::Describe(engine::TypeBuilder<MoveObjectCommand>& type) {
    type.Field("target", &MoveObjectCommand::target)
        .Field("destination", &MoveObjectCommand::destination)
        .Field("duration", &MoveObjectCommand::duration)
        .Validation(&MoveObjectCommand::Validate);
}

engine::Problem MoveObjectCommand::Validate() const {
    if (auto problem = engine::checks::RequireObject(target, "target")) return problem;
    if (auto problem = engine::checks::RequireObject(destination, "destination")) return problem;
    return RequireNotNegative(duration, "duration");
}

bool MoveObjectCommand::Begin(CommandContext& context) {
    engine::GameObject* object = LiveTarget(target, *this);
    if (object == nullptr || LiveTarget(destination, *this) == nullptr) {
        return true;
    }
    glide_.Start(*object, context.world.Time().time);
    return Continue(context);
}

bool MoveObjectCommand::Continue(CommandContext& context) {
    if (!target || !destination) {
        return true;
    }
    return glide_.Place(*target, *destination, duration, context.world.Time().time);
}

bool StopCommand::Begin(CommandContext& context) {
    // The command itself finishes normally; the flag in the context carries the stop to whatever
    // runs the block.
    context.stopBlock = true;
    return true;
}

void RegisterCommandTypes() {
    auto& registry = engine::Registry::Global();
    registry.Register<WaitCommand>();
    registry.Register<SetActiveCommand>();
    registry.Register<SetEnabledCommand>();
    registry.Register<CallCommand>();
    registry.Register<SendMessageCommand>();
    registry.Register<LoadSceneCommand>();
    registry.Register<QuitCommand>();
    registry.Register<MoveObjectCommand>();
    registry.Register<StopCommand>();
}

}  // namespace flowchart
