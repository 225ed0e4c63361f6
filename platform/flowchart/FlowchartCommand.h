#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"

namespace flowchart {

class Flowchart;

/// Frame times are floats summed into doubles; a wait of 1 s over 50 frames of 0.02 s must end on the 50th.
inline constexpr double kTimeTolerance = 1e-5;

/// A duration field's check: "field "<field>": must not be negative, got <value>".
engine::Problem RequireNotNegative(float value, const char* field);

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
