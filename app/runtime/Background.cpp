/*
 * The clock advances between the two pause messages, so the resume finds it `away` later.
 */
#include "app/runtime/Background.h"

#include "platform/engine/World.h"

namespace app {

void SpendTimeInBackground(engine::World& world, SteppedClock& clock, engine::Ticks away) {
    world.SendAppPause(true);
    clock.Advance(away);
    world.SendAppPause(false);
}

}  // namespace app
