#pragma once

#include "tools/paint/Paint.h"

// The house ads' pictures, drawn in their own colours (an ad's image is not tinted), and the white
// pieces their cards are built from, which are.
namespace ad_pictures {

// Products, 384 pixels square.
paint::Picture Spoon();
paint::Picture Soup();
paint::Picture Whisperer();
paint::Picture ForkFree();
paint::Picture CatMat();
paint::Picture ColdMiddle();
paint::Picture Popcorn();

// Card pieces, white: a fade from opaque at the top to clear at the bottom, a sunburst fading
// outwards, a soap bubble.
paint::Picture Fade();
paint::Picture Rays();
paint::Picture Bubble();

}  // namespace ad_pictures
