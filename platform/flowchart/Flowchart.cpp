#include "platform/flowchart/Flowchart.h"

#include <algorithm>
#include <set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/flowchart/Commands.h"
#include "platform/flowchart/Speaker.h"
#include "platform/flowchart/WidgetCommands.h"

namespace flowchart {

namespace {

// The journals keep the recent past only: a flowchart may live through a long session. They drop
// their older half at a time, so a long chain of blocks does not shift them at every entry.
constexpr std::size_t kJournalLength = 256;

void Append(std::vector<std::string>& journal, std::string entry) {
    if (journal.size() >= 2 * kJournalLength) {
        journal.erase(journal.begin(), journal.begin() + kJournalLength);
    }
    journal.push_back(std::move(entry));
}

}  // namespace

void Flowchart::Describe(engine::TypeBuilder<Flowchart>& type) {
    type.Field("blocks", &Flowchart::blocks)
        .Field("startMessage", &Flowchart::startMessage)
        .Operation("SendMessage", &Flowchart::SendMessage)
        .Validation(&Flowchart::Validate);
}

engine::Problem Flowchart::Validate() const {
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::string where = "field \"blocks[" + std::to_string(i) + "]\": ";
        const engine::GameObject* block = blocks[i].Get();
        if (block == nullptr) {
            return where + "a block must name an object";
        }
        if (!names.insert(block->Name()).second) {
            return where + "a second block is called \"" + block->Name() + "\"";
        }
        for (const auto& component : block->Components()) {
            if (dynamic_cast<const FlowchartCommand*>(component.get()) == nullptr) {
                return where + "block \"" + block->Name() + "\" holds " + component->Type().Name() +
                       ", which is not a flowchart command";
            }
        }
    }
    if (!startMessage.empty() && !names.contains(startMessage)) {
        return "field \"startMessage\": no block is called \"" + startMessage + "\"";
    }
    return std::nullopt;
}

void Flowchart::OnFirstFrame() {
    if (!startMessage.empty()) {
        SendMessage(startMessage);
    }
}

void Flowchart::SendMessage(const std::string& message) {
    Append(received_, message);
    engine::GameObject* block = FindBlock(message);
    if (block == nullptr) {
        engine::Service<engine::Log>::Get().Write("Flowchart \"" + Object().Path() + "\": no block for message \"" +
                                                  message + "\"");
        return;
    }
    if (IsRunning(message)) {
        engine::Service<engine::Log>::Get().Write("Flowchart \"" + Object().Path() + "\": block \"" + message +
                                                  "\" is already running");
        return;
    }
    auto run = std::make_unique<Run>();
    run->block = block;
    run->name = message;
    running_.insert(message);
    for (const auto& component : block->Components()) {
        if (auto* command = dynamic_cast<FlowchartCommand*>(component.get())) {
            run->commands.emplace_back(command);
        }
    }
    Run& started = *run;
    runs_.push_back(std::move(run));
    Deliver(started, false);
    RemoveFinishedRuns();
}

bool Flowchart::IsRunning(std::string_view block) const { return running_.contains(block); }

void Flowchart::OnFrame() {
    // By index: a command may start further runs, which wait for the next frame.
    const std::size_t count = runs_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!runs_[i]->finished) {
            Deliver(*runs_[i], true);
        }
    }
    RemoveFinishedRuns();
}

void Flowchart::OnDestroy() {
    for (auto& run : runs_) {
        run->finished = true;
    }
    running_.clear();
}

engine::GameObject* Flowchart::FindBlock(std::string_view name) const {
    if (blocksByName_.empty()) {
        for (const auto& block : blocks) {
            if (block) {
                blocksByName_.emplace(block->Name(), block);
            }
        }
    }
    const auto found = blocksByName_.find(name);
    return found == blocksByName_.end() ? nullptr : found->second.Get();
}

Flowchart::Delivery& Flowchart::CurrentDelivery() {
    static Delivery delivery;
    return delivery;
}

void Flowchart::Deliver(Run& run, bool resume) {
    Delivery& delivery = CurrentDelivery();
    delivery.turns.push_back({this, &run, resume});
    if (!delivery.draining) {
        Drain(delivery);
    }
}

void Flowchart::Drain(Delivery& delivery) {
    // A loop in place of nested calls: the stack stays flat however long a chain of blocks is.
    delivery.draining = true;
    std::vector<Turn>& turns = delivery.turns;
    while (!turns.empty()) {
        const std::size_t own = turns.size() - 1;
        Flowchart* owner = turns[own].owner.Get();
        if (owner == nullptr || turns[own].run->finished) {
            turns.pop_back();
            continue;
        }
        Run& run = *turns[own].run;
        owner->Advance(run, turns[own].resume);
        // Runs started meanwhile go first, the first sent on top; the sender then goes on from its
        // next command, unless a command holds it or it has ended.
        std::reverse(turns.begin() + static_cast<std::ptrdiff_t>(own) + 1, turns.end());
        if (turns.size() > own + 1 && run.holding == nullptr && !run.finished) {
            turns[own].resume = false;
        } else {
            turns.erase(turns.begin() + static_cast<std::ptrdiff_t>(own));
        }
    }
    delivery.draining = false;
}

void Flowchart::Advance(Run& run, bool resume) {
    const std::size_t waiting = CurrentDelivery().turns.size();
    const auto sent = [&] { return CurrentDelivery().turns.size() > waiting; };
    CommandContext context{*this, GetWorld()};
    bool done = !(resume && run.holding) || run.holding->Continue(context);
    while (done && !sent() && !context.stopBlock && !run.finished && run.next < run.commands.size()) {
        FlowchartCommand* command = run.commands[run.next++].Get();
        if (command == nullptr || command->IsDestroyed() || !command->Enabled()) {
            continue;
        }
        Append(executed_, run.name + ": " + command->Type().Name());
        run.holding = command;
        done = command->Begin(context);
    }
    if (context.stopBlock) {
        run.next = run.commands.size();  // after the messages it sent, if any, the block ends
    }
    if (done) {
        run.holding = nullptr;
        if (!sent() && run.next >= run.commands.size()) {
            Finish(run);
        }
    }
    if (!run.block) {
        Finish(run);  // its object is gone
    }
}

void Flowchart::Finish(Run& run) {
    run.finished = true;
    running_.erase(run.name);
}

void Flowchart::RemoveFinishedRuns() {
    if (!CurrentDelivery().draining) {
        std::erase_if(runs_, [](const auto& run) { return run->finished; });
    }
}

void RegisterFlowchartTypes() {
    engine::Registry::Global().Register<Flowchart>();
    engine::Registry::Global().Register<Speaker>();
    RegisterCommandTypes();
    RegisterWidgetCommandTypes();
}

}  // namespace flowchart
