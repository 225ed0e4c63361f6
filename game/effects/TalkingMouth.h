#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/flowchart/Speaker.h"

namespace game {

/// A character's mouth: while the `Speaker` on its object or above it is
/// speaking, it opens and closes, each for a random shortestFlap to longestFlap
/// seconds of game time; otherwise it stays closed. Open is its authored scale,
/// closed that scale with its height times closedHeight.
class TalkingMouth final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "TalkingMouth";
    static void Describe(engine::TypeBuilder<TalkingMouth>& type);

    float shortestFlap = 0.07f;
    float longestFlap = 0.14f;
    float closedHeight = 0.25f;

    bool IsOpen() const { return open_; }
    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Show(bool open);

    engine::Ref<flowchart::Speaker> speaker_;
    engine::Vector3 openScale_;
    bool open_ = false;
    float untilFlap_ = 0.0f;
};

}  // namespace game
