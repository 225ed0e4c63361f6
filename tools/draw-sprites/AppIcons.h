#pragma once

#include "tools/paint/Paint.h"

// The game's app icon: a friendly microwave oven on a warm rounded square, for the home screen,
// the browser's tab and the desktop's launcher.
namespace app_icons {

/// The icon, size pixels square.
paint::Picture AppIcon(int size);
/// The icon for launchers that cut their own outline: the square filled to its edges, the oven
/// within the middle 80 % so no mask cuts into it.
paint::Picture MaskableIcon(int size);

}  // namespace app_icons
