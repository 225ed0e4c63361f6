#pragma once

#include "tools/paint/Paint.h"

// The particles' pictures: white and soft-edged, so a particle system's colour tints them and
// adding them up glows.
namespace particle_sprites {

// A flame tongue, its tip up.
paint::Picture Fire();
// A bright four-pointed star.
paint::Picture Spark();
// A soft cloudy puff.
paint::Picture Smoke();
// A glowing ring around a faint core.
paint::Picture Plasma();
// A round glow fading out from its middle.
paint::Picture Glow();

}  // namespace particle_sprites
