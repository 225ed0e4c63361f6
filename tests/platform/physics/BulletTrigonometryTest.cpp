#include <gtest/gtest.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <cmath>

#include "platform/engine/PortableMath.h"

namespace {

// The definition of a C function that Bullet's libraries call. Natively they are shared and bind to
// the first in the program's lookup order (found by name, so that this test names none itself); the
// browser build is one static link.
#ifdef __EMSCRIPTEN__
#define BOUND_FOR_BULLET(name) (&::name)
#else
#define BOUND_FOR_BULLET(name) reinterpret_cast<decltype(&::name)>(dlsym(RTLD_DEFAULT, #name))
#endif

// At these arguments the C libraries round differently, so only the portable answer passes.
TEST(BulletTrigonometry, BulletsFloatFunctionsAreThePortableOnes) {
    const float sine = 0x1.0a4032p-10f;
    const float cosine = 0x1.0da308p-9f;
    auto* sinf = BOUND_FOR_BULLET(sinf);
    auto* cosf = BOUND_FOR_BULLET(cosf);
    auto* asinf = BOUND_FOR_BULLET(asinf);
    auto* acosf = BOUND_FOR_BULLET(acosf);
    auto* atan2f = BOUND_FOR_BULLET(atan2f);
    auto* sincosf = BOUND_FOR_BULLET(sincosf);
    ASSERT_TRUE(sinf && cosf && asinf && acosf && atan2f && sincosf);

    EXPECT_EQ(sinf(sine), engine::portable::Sin(sine));
    EXPECT_EQ(cosf(cosine), engine::portable::Cos(cosine));
    EXPECT_EQ(asinf(0x1.250bdep-11f), engine::portable::Asin(0x1.250bdep-11f));
    EXPECT_EQ(acosf(0x1.001222p-11f), engine::portable::Acos(0x1.001222p-11f));
    EXPECT_EQ(atan2f(0x1.695ba4p-10f, 1.0f), engine::portable::Atan2(0x1.695ba4p-10f, 1.0f));
    float both[2] = {};
    sincosf(sine, &both[0], &both[1]);
    EXPECT_EQ(both[0], engine::portable::Sin(sine));
    sincosf(cosine, &both[0], &both[1]);
    EXPECT_EQ(both[1], engine::portable::Cos(cosine));
}

}  // namespace
