#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace game {

/// Blinks a character's `eyes` together: after a random shortestGap to
/// longestGap seconds of game time open, they close (their height times
/// closedHeight) for closedSeconds, and so on.
class Blink final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Blink";
    static void Describe(engine::TypeBuilder<Blink>& type);

    std::vector<engine::Ref<engine::GameObject>> eyes;
    float shortestGap = 2.0f;
    float longestGap = 5.0f;
    float closedSeconds = 0.12f;
    float closedHeight = 0.08f;

    bool AreClosed() const { return closed_; }
    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Show(bool closed);

    std::vector<engine::Vector3> openScales_;
    bool closed_ = false;
    double untilChange_ = 0.0;
};

}  // namespace game
