#pragma once

#include <vector>

#include "Glb.h"

namespace models {

/// Every model the game ships, each sized to the item it draws (y up, the item's front towards +z), then the
/// cutscenes' set and cast (see SetModels.h).
std::vector<Model> AllModels();

}  // namespace models
