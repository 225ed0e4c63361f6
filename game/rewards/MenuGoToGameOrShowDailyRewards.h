#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace flowchart {
class Flowchart;
}

namespace game {

/// The main menu's play: the daily rewards screen first when a reward is due, else the game.
class MenuGoToGameOrShowDailyRewards final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "MenuGoToGameOrShowDailyRewards";
    static void Describe(engine::TypeBuilder<MenuGoToGameOrShowDailyRewards>& type);

    engine::Ref<flowchart::Flowchart> flowchart;

    /// Sends "ShowDailyRewards" when a reward can be claimed, else "GoToGame". Asking may restart
    /// the calendar.
    void GoToGameOrShowDailyRewards();

    engine::Problem Validate() const;
};

}  // namespace game
