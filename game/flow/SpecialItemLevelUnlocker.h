#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace game {

/// In a story cutscene: unlocks a special-item level before its first frame, so that the oven's
/// coin target may bring that special item from then on.
class SpecialItemLevelUnlocker final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "SpecialItemLevelUnlocker";
    static void Describe(engine::TypeBuilder<SpecialItemLevelUnlocker>& type);

    int level = 0;

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
};

}  // namespace game
