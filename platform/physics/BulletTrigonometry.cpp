// The float trigonometry Bullet calls, and any other in a program that links the physics, done by
// engine::portable: these definitions take the C library's place (the link keeps them in, see
// CMakeLists.txt), so that glibc and musl cannot make a native and a browser build step apart.
// Nothing here includes <cmath>, whose declarations of these would clash.
#include "platform/engine/PortableMath.h"

extern "C" {

float sinf(float x) { return engine::portable::Sin(x); }
float cosf(float x) { return engine::portable::Cos(x); }
void sincosf(float x, float* sine, float* cosine) {
    *sine = engine::portable::Sin(x);
    *cosine = engine::portable::Cos(x);
}
float asinf(float x) { return engine::portable::Asin(x); }
float acosf(float x) { return engine::portable::Acos(x); }
float atan2f(float y, float x) { return engine::portable::Atan2(y, x); }

}  // extern "C"
