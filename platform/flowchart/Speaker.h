#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace flowchart {

/// A character who speaks lines of dialog. A `Say` naming it brings `camera` to
/// `shot` and marks the character speaking while its line is being written out.
class Speaker final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Speaker";
    static void Describe(engine::TypeBuilder<Speaker>& type);

    engine::Ref<engine::GameObject> camera;
    /// Where the camera stands for this character's lines; as a child of the
    /// character it follows the character about the set.
    engine::Ref<engine::GameObject> shot;
    /// Seconds of game time the camera takes to reach the shot.
    float moveDuration = 0.6f;

    /// True while one of its lines is being written out.
    bool Speaking() const { return speaking_; }
    /// Called by the line being shown.
    void SetSpeaking(bool speaking) { speaking_ = speaking; }

    engine::Problem Validate() const;

private:
    bool speaking_ = false;
};

}  // namespace flowchart
