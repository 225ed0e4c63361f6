#pragma once

#include <vector>

#include "Glb.h"

namespace models {

/// The kitchen the cutscenes share, each piece sized in metres to the set's object it draws, its
/// front towards -z, where the cutscenes' camera stands; the camera sees the file's -x on its right.
std::vector<Model> KitchenModels();
/// The cutscene characters: each one's body and the pieces of their heads, in metres, facing -z.
std::vector<Model> CastModels();

}  // namespace models
