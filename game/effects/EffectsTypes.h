#pragma once

namespace game {

/// Registers every effect, motion, light and tool component with the global registry, with its
/// public fields, so content files can place and set them.
void RegisterEffectsTypes();

}  // namespace game
