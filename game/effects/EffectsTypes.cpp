/*
 * Enters the effect components in the engine's global registry through a single function. Each
 * entry is a concrete class, and the full headers are included because the registration templates
 * are instantiated with these types. A new effect needs both its include and a line in the
 * function.
 */
#include "game/effects/EffectsTypes.h"

#include "game/effects/Blink.h"
#include "game/effects/ButtonInteractableDelay.h"
#include "game/effects/CameraShake.h"
#include "game/effects/CoinFlights.h"
#include "game/effects/ColorFlash.h"
#include "game/effects/ConstantMotion.h"
#include "game/effects/ExpandShrink2D.h"
#include "game/effects/FloatingNotice.h"
#include "game/effects/GlowWithLight.h"
#include "game/effects/ImageEffectColorShift.h"
#include "game/effects/ImageEffectFadeInFadeOut.h"
#include "game/effects/LightDisabler.h"
#include "game/effects/LinearGrowEffect.h"
#include "game/effects/MoveTo.h"
#include "game/effects/OccasionalParticleSystem.h"
#include "game/effects/PlaceTemplate.h"
#include "game/effects/RotateAround.h"
#include "game/effects/SceneMarkers.h"
#include "game/effects/Screenshotter.h"
#include "game/effects/ShakeCamera.h"
#include "game/effects/SparkleBurst.h"
#include "game/effects/TalkingMouth.h"
#include "game/effects/TextEffectColorBlink.h"
#include "platform/engine/Registry.h"

namespace game {

void RegisterEffectsTypes() {
    engine::Registry& registry = engine::Registry::Global();
    // ColorFlash itself is not listed: it is an abstract template with no TypeName or Describe,
    // and only the two classes built on it have them.
    registry.Register<ButtonEffectLocked>();
    registry.Register<TextEffectNotEnough>();
    // Both pulses come from one header, and their shared base ExpandShrinkPulse is likewise left
    // out.
    registry.Register<ButtonEffectExpandShrink2D>();
    registry.Register<ContinuousExpandAndShrink2D>();
    registry.Register<ImageEffectColorShift>();
    registry.Register<ImageEffectFadeInFadeOut>();
    registry.Register<TextEffectColorBlink>();
    registry.Register<LinearGrowEffect>();
    registry.Register<ButtonInteractableDelay>();
    registry.Register<FloatingNotice>();
    registry.Register<SparkleBurst>();
    registry.Register<CoinFlights>();

    registry.Register<Move>();
    registry.Register<MoveTo>();
    registry.Register<Rotate>();
    registry.Register<RotateAround>();
    registry.Register<LightDisabler>();
    // CameraShake and ShakeCamera are two separate types with headers of their own, so neither
    // line is a duplicate.
    registry.Register<CameraShake>();
    registry.Register<ShakeCamera>();
    registry.Register<GlowWithLight>();
    registry.Register<OccasionalParticleSystem>();
    registry.Register<PlaceTemplate>();
    registry.Register<Blink>();
    registry.Register<TalkingMouth>();
    registry.Register<Screenshotter>();
    // No include above carries the name of this type or of Tester, so a header that seems to match
    // no entry may still be needed.
    registry.Register<NonMobileCanvasScaler>();
    registry.Register<Tester>();
}

}  // namespace game
