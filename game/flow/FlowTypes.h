#pragma once

namespace game {

/// Makes the scene-flow component types known to content files.
void RegisterFlowTypes();

}  // namespace game
