#pragma once

#include "platform/engine/Component.h"

namespace flowchart {

class Flowchart;

/// What a running command may reach.
struct CommandContext {
    Flowchart& flowchart;
    engine::World& world;
    bool stopBlock = false;  ///< set by a command to end its block after it
};

/// One step of a block. Commands are components on the block's object, run in the order they sit
/// there; their fields are their arguments. A disabled command is skipped.
class FlowchartCommand : public engine::Component {
public:
    /// When the block reaches this command. Returns true when done; false holds the block.
    virtual bool Begin(CommandContext& context) = 0;
    /// Each frame while the command holds its block. Returns true when done.
    virtual bool Continue(CommandContext&) { return true; }
};

}  // namespace flowchart
