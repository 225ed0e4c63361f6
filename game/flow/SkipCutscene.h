#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace game {

/// Leaves a cutscene: its skip control and the end of its flowchart call `Skip`.
class SkipCutscene final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "SkipCutscene";
    static void Describe(engine::TypeBuilder<SkipCutscene>& type);

    /// The scene to load; empty means the router.
    std::string targetScene;

    /// Loads `targetScene`, or the router when it is empty, at the end of the frame.
    void Skip();
};

}  // namespace game
