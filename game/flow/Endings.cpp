/*
 * Carries the result of an ending through the saved story lane: EndingSeen writes it during the
 * cutscene, and EndingTip later reads it back to pick one of two tips. PostEnding only forwards to
 * the end-of-game message.
 */
#include "game/flow/Endings.h"

#include "game/flow/SceneNames.h"
#include "game/state/StoryLane.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

void PostEnding::OnFirstFrame() { GetWorld().RequestSceneLoad(std::string(scenes::kEndOfGameDeleteMessage)); }

void EndingSeen::Describe(engine::TypeBuilder<EndingSeen>& type) { type.Field("goodEnding", &EndingSeen::goodEnding); }

void EndingSeen::OnFirstFrame() { StoryLane::SetStoryLane(goodEnding ? kGoodEndingLane : kBadEndingLane); }

void EndingTip::Describe(engine::TypeBuilder<EndingTip>& type) {
    type.Field("afterGoodEnding", &EndingTip::afterGoodEnding)
        .Field("afterBadEnding", &EndingTip::afterBadEnding)
        .Validation(&EndingTip::Validate);
}

engine::Problem EndingTip::Validate() const {
    if (!afterGoodEnding) {
        return std::string("field \"afterGoodEnding\": must name the tip shown after the good ending");
    }
    if (!afterBadEnding) return std::string("field \"afterBadEnding\": must name the tip shown after the bad ending");
    return std::nullopt;
}

void EndingTip::OnCreate() {
    const bool good = StoryLane::GetStoryLane() == kGoodEndingLane;
    // Both objects are set each time, so exactly one tip is active whatever states the scene was
    // saved with.
    engine::SetActive(afterGoodEnding, good);
    engine::SetActive(afterBadEnding, !good);
}

}  // namespace game
