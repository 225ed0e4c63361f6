#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace game {

/// A development tool: each press of the space key captures the screen at upsize times its
/// resolution into a file named by the local time in ticks, as "638000000000000000.png".
class Screenshotter final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Screenshotter";
    static void Describe(engine::TypeBuilder<Screenshotter>& type);

    int upsize = 6;

    engine::Problem Validate() const;

protected:
    void OnFrame() override;
};

}  // namespace game
