#pragma once

// The OpenGL API the renderer draws with: epoxy's loader for desktop OpenGL 3.3, or, in the browser,
// emscripten's OpenGL ES 3.0 headers over WebGL 2. The renderer keeps to what both offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
