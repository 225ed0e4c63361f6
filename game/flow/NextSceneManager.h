#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace game {

/// The router: before its first frame it decides from the saved progress which scene comes next
/// and loads it. Every finished scene comes back here.
class NextSceneManager final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "NextSceneManager";

    /// The router's decision, first match wins: the intro for a new player (who gets 10 money), the
    /// disclaimer until it is agreed to, the next due cutscene level (claimed at once, so a skipped
    /// one is not shown again; level 7 draws the good or the bad ending), else the pre-level scene.
    /// It makes the decision's saved writes, so each call is one visit of the router.
    static std::string NextScene();
    /// Every scene NextScene can decide on, for the content check.
    static std::vector<std::string> Destinations();

protected:
    void OnFirstFrame() override;

private:
    static constexpr float GOOD_ENDING_CHANCE = 0.096f;
    static constexpr int kLastStoryLevel = 6;
    static constexpr int kEndingLevel = 7;
    static constexpr float kNewPlayerMoney = 10.0f;

    /// Claims a level that is unlocked and not yet completed; false otherwise.
    static bool PlayCutsceneLevel(int level);
};

}  // namespace game
