#pragma once

#include <vector>

#include "Glb.h"

namespace models {

/// The oven's models, in the play scene's oven coordinates (its front towards -z, the cavity's floor at y = 0): the
/// body, the door and its window (hinged at the origin), the turntable, the warm glow shown while it runs and one
/// segment of the display's digits.
std::vector<Model> OvenModels();

}  // namespace models
