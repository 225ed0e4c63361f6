#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace render {

/// Shows a template's meshes in the image on this object, small and turning about its upright
/// axis: an item button's picture of its item. The picture takes the place of the plain rectangle
/// and lies under the image's sprite, if it has one (a lock over a greyed item). The back end
/// draws it.
class TemplatePreview : public engine::Component {
public:
    static constexpr std::string_view TypeName = "TemplatePreview";
    static void Describe(engine::TypeBuilder<TemplatePreview>& type);

    engine::TemplateRef shownTemplate;
    /// Degrees a second of real time, so the speed button does not spin it faster.
    float turnSpeed = 60.0f;
    /// Degrees the view looks down onto it.
    float tilt = 20.0f;
    /// Tints the picture, as an image's colour tints its sprite.
    engine::Color color;
    /// The picture's size against the image's rectangle, about its centre.
    float size = 1.0f;

    /// The turn, in degrees, after realSeconds.
    float AngleAt(double realSeconds) const;

    /// An authored preview names its template, looks at it from no steeper than straight above and
    /// has a size above 0.
    engine::Problem Validate() const;
};

}  // namespace render
