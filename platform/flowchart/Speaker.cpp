#include "platform/flowchart/Speaker.h"

#include "platform/engine/FieldChecks.h"
#include "platform/flowchart/FlowchartCommand.h"

namespace flowchart {

void Speaker::Describe(engine::TypeBuilder<Speaker>& type) {
    type.Field("camera", &Speaker::camera)
        .Field("shot", &Speaker::shot)
        .Field("moveDuration", &Speaker::moveDuration)
        .Validation(&Speaker::Validate);
}

engine::Problem Speaker::Validate() const {
    if (auto problem = engine::checks::RequireObject(camera, "camera")) return problem;
    if (auto problem = engine::checks::RequireObject(shot, "shot")) return problem;
    return RequireNotNegative(moveDuration, "moveDuration");
}

}  // namespace flowchart
