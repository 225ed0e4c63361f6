#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneEvent.h"
#include "platform/flowchart/FlowchartCommand.h"
#include "platform/flowchart/Glide.h"

namespace flowchart {

/// Holds the block for `duration` seconds of game time, or of real time with `realTime`.
class WaitCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "Wait";
    static void Describe(engine::TypeBuilder<WaitCommand>& type);

    float duration = 1.0f;
    bool realTime = false;

    bool Begin(CommandContext& context) override;
    bool Continue(CommandContext& context) override;
    engine::Problem Validate() const;

private:
    double Now(const CommandContext& context) const;
    double until_ = 0.0;
};

/// Activates or deactivates `target`.
class SetActiveCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "SetActive";
    static void Describe(engine::TypeBuilder<SetActiveCommand>& type);

    engine::Ref<engine::GameObject> target;
    bool active = true;

    bool Begin(CommandContext& context) override;
    engine::Problem Validate() const;
};

/// Enables or disables the first component of type `component` on `target`.
class SetEnabledCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "SetEnabled";
    static void Describe(engine::TypeBuilder<SetEnabledCommand>& type);

    engine::Ref<engine::GameObject> target;
    std::string component;
    bool enabled = true;

    bool Begin(CommandContext& context) override;
    engine::Problem Validate() const;
};

/// Calls public operations of components, as a button would.
class CallCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "Call";
    static void Describe(engine::TypeBuilder<CallCommand>& type);

    engine::SceneEvent calls;

    bool Begin(CommandContext& context) override;
};

class Flowchart;

/// Sends `message` to `flowchart`, or to the flowchart running this block when that is unset.
class SendMessageCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "SendMessage";
    static void Describe(engine::TypeBuilder<SendMessageCommand>& type);

    engine::Ref<Flowchart> flowchart;
    std::string message;

    bool Begin(CommandContext& context) override;
    engine::Problem Validate() const;
};

/// Replaces the scene with `scene` at the end of the frame.
class LoadSceneCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "LoadScene";
    static void Describe(engine::TypeBuilder<LoadSceneCommand>& type);

    std::string scene;

    bool Begin(CommandContext& context) override;
    engine::Problem Validate() const;
};

/// Asks the front end to end the program after this frame.
class QuitCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "Quit";

    bool Begin(CommandContext& context) override;
};

/// Moves `target` to the world position and rotation of `destination` over `duration` seconds of
/// game time, holding the block until it arrives.
class MoveObjectCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "MoveObject";
    static void Describe(engine::TypeBuilder<MoveObjectCommand>& type);

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> destination;
    float duration = 1.0f;

    bool Begin(CommandContext& context) override;
    bool Continue(CommandContext& context) override;
    engine::Problem Validate() const;

private:
    Glide glide_;
};

/// Ends its block.
class StopCommand final : public FlowchartCommand {
public:
    static constexpr std::string_view TypeName = "Stop";

    bool Begin(CommandContext& context) override;
};

void RegisterCommandTypes();

}  // namespace flowchart
