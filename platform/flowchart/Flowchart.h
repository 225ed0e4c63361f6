#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/flowchart/FlowchartCommand.h"

namespace flowchart {

/// Runs authored blocks when it receives a named message. Each block is an object listed in
/// `blocks`, named by its object name, whose command components run in order over frames.
class Flowchart final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Flowchart";
    static void Describe(engine::TypeBuilder<Flowchart>& type);

    std::vector<engine::Ref<engine::GameObject>> blocks;
    /// Sent to itself before its first frame, so a scene can begin its story; empty sends nothing.
    std::string startMessage;

    /// Starts the block named message and runs it until its first wait. A message without a block,
    /// or for a block that is running, is logged and changes nothing. One sent while blocks run (by a
    /// command, or an operation a command calls) starts its block at once but runs it after the sending
    /// command, in the order sent and before the sender's next command: no chain of blocks nests calls.
    void SendMessage(const std::string& message);
    bool IsRunning(std::string_view block) const;
    /// The messages received and the commands run ("Block: Type"), oldest first, for tests and logs.
    const std::vector<std::string>& ReceivedMessages() const { return received_; }
    const std::vector<std::string>& ExecutedCommands() const { return executed_; }

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    struct Run {
        engine::Ref<engine::GameObject> block;
        std::string name;
        std::vector<engine::Ref<FlowchartCommand>> commands;
        std::size_t next = 0;
        engine::Ref<FlowchartCommand> holding;  // the command that has begun and is not done
        bool finished = false;
    };

    /// A run waiting its turn in the delivery of messages; resume continues the command that holds it.
    struct Turn {
        engine::Ref<Flowchart> owner;
        Run* run;
        bool resume;
    };
    /// Every flowchart's turns: a message to another flowchart waits in the same line.
    struct Delivery {
        std::vector<Turn> turns;  // the last one runs next
        bool draining = false;
    };
    static Delivery& CurrentDelivery();

    engine::GameObject* FindBlock(std::string_view name) const;
    /// Gives run its turn, at once unless a delivery is under way.
    void Deliver(Run& run, bool resume);
    static void Drain(Delivery& delivery);
    void Advance(Run& run, bool resume);
    void Finish(Run& run);
    void RemoveFinishedRuns();

    std::vector<std::unique_ptr<Run>> runs_;  // stable addresses: turns point at them
    // By name, so that a long chain of blocks costs no search per message.
    mutable std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> blocksByName_;
    std::set<std::string, std::less<>> running_;
    std::vector<std::string> received_;
    std::vector<std::string> executed_;
};

/// Makes the flowchart, its commands and the speakers of its lines known to content files.
void RegisterFlowchartTypes();

}  // namespace flowchart
