#include "platform/flowchart/Flowchart.h"

#include <algorithm>
#include <set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Services.h"
#include "platform/engine/World.h"
#include "platform/flowchart/Commands.h"
#include "platform/flowchart/Speaker.h"
#include "platform/flowchart/WidgetCommands.h"

namespace flowchart {

namespace {

// The journals keep the recent past only: a flowchart may live through a long session.
constexpr std::size_t kJournalLength = 256;

void Append(std::vector<std::string>& journal, std::string entry) {
    if (journal.size() >= kJournalLength) {
        journal.erase(journal.begin());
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

std::optional<std::string> Flowchart::Validate() const {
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
        engine::Services::DebugLog().Write("Flowchart \"" + Object().Path() + "\": no block for message \"" +
                                           message + "\"");
        return;
    }
    if (IsRunning(message)) {
        engine::Services::DebugLog().Write("Flowchart \"" + Object().Path() + "\": block \"" + message +
                                           "\" is already running");
        return;
    }
    auto run = std::make_unique<Run>();
    run->block = block;
    run->name = message;
    for (const auto& component : block->Components()) {
        if (auto* command = dynamic_cast<FlowchartCommand*>(component.get())) {
            run->commands.emplace_back(command);
        }
    }
    Run& started = *run;
    runs_.push_back(std::move(run));
    Advance(started, false);
    RemoveFinishedRuns();
}

bool Flowchart::IsRunning(std::string_view block) const {
    return std::any_of(runs_.begin(), runs_.end(),
                       [&](const auto& run) { return !run->finished && run->name == block; });
}

void Flowchart::OnFrame() {
    // By index: a command may start further runs, which wait for the next frame.
    const std::size_t count = runs_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!runs_[i]->finished) {
            Advance(*runs_[i], true);
        }
    }
    RemoveFinishedRuns();
}

void Flowchart::OnDestroy() {
    for (auto& run : runs_) {
        run->finished = true;
    }
}

engine::GameObject* Flowchart::FindBlock(std::string_view name) const {
    for (const auto& block : blocks) {
        if (block && block->Name() == name) {
            return block.Get();
        }
    }
    return nullptr;
}

void Flowchart::Advance(Run& run, bool resume) {
    ++advancing_;
    CommandContext context{*this, GetWorld()};
    bool done = !(resume && run.holding) || run.holding->Continue(context);
    while (done && !context.stopBlock && !run.finished && run.next < run.commands.size()) {
        FlowchartCommand* command = run.commands[run.next++].Get();
        if (command == nullptr || command->IsDestroyed() || !command->Enabled()) {
            continue;
        }
        Append(executed_, run.name + ": " + command->Type().Name());
        run.holding = command;
        done = command->Begin(context);
    }
    if (done) {
        run.holding = nullptr;
        if (context.stopBlock || run.next >= run.commands.size()) {
            run.finished = true;
        }
    }
    if (!run.block) {
        run.finished = true;  // its object is gone
    }
    --advancing_;
}

void Flowchart::RemoveFinishedRuns() {
    if (advancing_ == 0) {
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
