#pragma once

#include "tools/paint/Paint.h"

// Every sprite of the interface. They are drawn white (with grey rims and dark glyphs) so that an
// image's colour tints them to its own.
namespace sprites {

// Stretched by slicing: keep kSliceBorder pixels at each edge.
inline constexpr int kSliceBorder = 24;
paint::Picture Panel();
paint::Picture Button();

paint::Picture Coin();
paint::Picture Energy();
paint::Picture Lock();
paint::Picture Unlock();
paint::Picture Star();
paint::Picture CalendarDay();
paint::Picture HandTap();
paint::Picture HandSwipe();

// Round buttons: a disc with a dark glyph.
paint::Picture Start();
paint::Picture Quit();
paint::Picture Play();
paint::Picture SpeedNormal();
paint::Picture SpeedFast();
paint::Picture MusicOn();
paint::Picture MusicOff();
paint::Picture SoundOn();
paint::Picture SoundOff();
paint::Picture Trash();

}  // namespace sprites
