#include "platform/flowchart/Glide.h"

#include "platform/engine/GameObject.h"
#include "platform/flowchart/FlowchartCommand.h"

namespace flowchart {

void Glide::Start(const engine::GameObject& moved, double now) {
    fromPosition_ = moved.GetTransform().Position();
    fromRotation_ = moved.GetTransform().Rotation();
    start_ = now;
}

bool Glide::Place(engine::GameObject& moved, const engine::GameObject& destination, float duration, double now) const {
    const double elapsed = now - start_;
    const bool arrived = duration <= 0.0f || elapsed >= duration - kTimeTolerance;
    float t = arrived ? 1.0f : static_cast<float>(elapsed / duration);
    if (eased_) {
        t = t * t * (3.0f - 2.0f * t);
    }
    const engine::Transform& to = destination.GetTransform();
    engine::Transform& transform = moved.GetTransform();
    transform.SetPosition(engine::Lerp(fromPosition_, to.Position(), t));
    transform.SetRotation(engine::Slerp(fromRotation_, to.Rotation(), t));
    return arrived;
}

}  // namespace flowchart
