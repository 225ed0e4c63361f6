/*
 * Flaps a mouth by changing its object's vertical scale while a speaker talks. OnFirstFrame finds
 * the speaker and records the open scale, OnFrame toggles the mouth whenever a random timer runs
 * out, and Show sets both poses from the recorded scale.
 */
#include "game/effects/TalkingMouth.h"

#include "game/effects/EffectChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"

namespace game {

namespace {

// Starts at the object itself and climbs through its parents, so the nearest Speaker wins; null
// when there is none.
flowchart::Speaker* SpeakerAbove(engine::GameObject* object) {
    for (; object != nullptr; object = object->Parent()) {
        if (auto* speaker = object->GetComponent<flowchart::Speaker>()) {
            return speaker;
        }
    }
    return nullptr;
}

}  // namespace

void TalkingMouth::Describe(engine::TypeBuilder<TalkingMouth>& type) {
    type.Field("shortestFlap", &TalkingMouth::shortestFlap)
        .Field("longestFlap", &TalkingMouth::longestFlap)
        .Field("closedHeight", &TalkingMouth::closedHeight)
        .Validation(&TalkingMouth::Validate);
}

engine::Problem TalkingMouth::Validate() const {
    if (SpeakerAbove(&Object()) == nullptr) {
        return "neither its object nor one above it has a " + std::string(flowchart::Speaker::TypeName) +
               ", whose lines move the mouth";
    }
    return checks::First({checks::Positive(shortestFlap, "shortestFlap"),
                          checks::NotBelow(longestFlap, "longestFlap", shortestFlap, "shortestFlap"),
                          checks::Positive(closedHeight, "closedHeight")});
}

void TalkingMouth::OnFirstFrame() {
    speaker_ = SpeakerAbove(&Object());
    // Has to be read before the first Show, which overwrites the very scale it comes from.
    openScale_ = GetTransform().LocalScale();
    Show(false);
}

void TalkingMouth::OnFrame() {
    if (!speaker_ || !speaker_->Speaking()) {
        // An expired timer makes the mouth open on the first frame of the next speech.
        untilFlap_ = 0.0f;
        Show(false);
        return;
    }
    untilFlap_ -= GetWorld().Time().deltaTime;
    if (untilFlap_ <= 0.0f) {
        Show(!open_);
        untilFlap_ = engine::Service<engine::RandomSource>::Get().Range(shortestFlap, longestFlap);
    }
}

void TalkingMouth::Show(bool open) {
    open_ = open;
    engine::Vector3 scale = openScale_;
    // With closedHeight 0.25, an authored height scale of 2 closes to 0.5.
    scale.y *= open ? 1.0f : closedHeight;
    GetTransform().SetLocalScale(scale);
}

}  // namespace game
