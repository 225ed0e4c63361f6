/*
 * Alternates a set of objects between their starting height and a squashed one, on a single
 * countdown. The first frame records each object's scale and draws the first open gap; later
 * frames run the countdown down, and at zero flip the state and add the next wait. Heights are
 * computed from the recorded scales, never from the current ones, so repeated blinks do not shrink
 * the eyes further.
 */
#include "game/effects/Blink.h"

#include "game/effects/EffectChecks.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"

namespace game {

namespace {

// Frame times of 0.02 s summed up miss a round number of seconds by a hair.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void Blink::Describe(engine::TypeBuilder<Blink>& type) {
    type.Field("eyes", &Blink::eyes)
        .Field("shortestGap", &Blink::shortestGap)
        .Field("longestGap", &Blink::longestGap)
        .Field("closedSeconds", &Blink::closedSeconds)
        .Field("closedHeight", &Blink::closedHeight)
        .Validation(&Blink::Validate);
}

engine::Problem Blink::Validate() const {
    if (eyes.empty()) {
        return std::string("field \"eyes\": must name at least one object");
    }
    for (std::size_t i = 0; i < eyes.size(); ++i) {
        const std::string field = "eyes[" + std::to_string(i) + "]";
        if (auto problem = engine::checks::RequireObject(eyes[i], field)) return problem;
    }
    return checks::First({checks::Positive(shortestGap, "shortestGap"),
                          checks::NotBelow(longestGap, "longestGap", shortestGap, "shortestGap"),
                          checks::Positive(closedSeconds, "closedSeconds"),
                          checks::Positive(closedHeight, "closedHeight")});
}

void Blink::OnFirstFrame() {
    openScales_.clear();
    for (const auto& eye : eyes) {
        // A null eye still gets an entry, because openScales_[i] must belong to eyes[i] in Show.
        openScales_.push_back(eye ? eye->GetTransform().LocalScale() : engine::Vector3{});
    }
    closed_ = false;
    untilChange_ = engine::Service<engine::RandomSource>::Get().Range(shortestGap, longestGap);
}

void Blink::OnFrame() {
    untilChange_ -= GetWorld().Time().deltaTime;
    if (untilChange_ > kTimeSlack) {
        return;
    }
    Show(!closed_);
    // Show has already updated closed_, so this picks the wait of the new state. Adding rather
    // than assigning carries the overshoot: at -0.01 with closedSeconds 0.12, the eyes stay closed
    // for 0.11 more.
    untilChange_ +=
        closed_ ? closedSeconds : engine::Service<engine::RandomSource>::Get().Range(shortestGap, longestGap);
}

void Blink::Show(bool closed) {
    closed_ = closed;
    // The second bound covers eyes added to the public list after the first frame, which have no
    // recorded scale.
    for (std::size_t i = 0; i < eyes.size() && i < openScales_.size(); ++i) {
        if (eyes[i]) {
            engine::Vector3 scale = openScales_[i];
            scale.y *= closed ? closedHeight : 1.0f;
            eyes[i]->GetTransform().SetLocalScale(scale);
        }
    }
}

}  // namespace game
