#pragma once

namespace game {

/// Makes the play scene's component types known to content files.
void RegisterPlayTypes();

}  // namespace game
