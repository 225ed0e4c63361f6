/*
 * Watches for the space key each frame and hands the capture, with a file name and a scale, to the
 * screen capture service.
 */
#include "game/effects/Screenshotter.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/ScreenCapture.h"

namespace game {

void Screenshotter::Describe(engine::TypeBuilder<Screenshotter>& type) {
    type.Field("upsize", &Screenshotter::upsize).Validation(&Screenshotter::Validate);
}

engine::Problem Screenshotter::Validate() const {
    // Both ends of the range are allowed; the upper one comes from the capture service.
    if (upsize < 1 || upsize > render::ScreenCapture::kMaxUpsize) {
        return "field \"upsize\": must be from 1 to " + std::to_string(render::ScreenCapture::kMaxUpsize) + ", got " +
               std::to_string(upsize);
    }
    return std::nullopt;
}

void Screenshotter::OnFrame() {
    const input::InputSystem* input = GetWorld().FindSystem<input::InputSystem>();
    // A world without an input system is accepted, and no capture is made there.
    if (input == nullptr || !input->KeyWentDown("space")) {
        return;
    }
    // The clock reading makes the name, so captures at different ticks get different files.
    const engine::Ticks now = engine::Service<const engine::Clock>::Get().LocalNow();
    render::ScreenCapture::Current().Capture(std::to_string(now) + ".png", upsize);
}

}  // namespace game
