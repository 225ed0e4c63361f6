/*
 * Picks the next scene from saved progress and saves that a step was taken before its scene loads,
 * so the next visit moves on. The disclaimer is the exception: its flag is set by DisclaimerAgree.
 */
#include "game/flow/NextSceneManager.h"

#include "game/flow/SceneNames.h"
#include "game/state/GameProgress.h"
#include "game/text/Language.h"
#include "platform/engine/Services.h"
#include "platform/engine/World.h"

namespace game {

std::string NextSceneManager::NextScene() {
    const std::string language = Language::GetLanguage();
    if (!GameProgress::IntroCutscenePlayed()) {
        GameProgress::SetMoney(kNewPlayerMoney);
        GameProgress::SetIntroCutscenePlayed(true);
        return "CutsceneIntro-" + language;
    }
    if (!GameProgress::DisclaimerShown()) {
        return std::string(scenes::kDisclaimer);
    }
    for (int level = 0; level <= kLastStoryLevel; ++level) {
        // With level 3 unlocked and level 1 completed, levels 0 and 1 are passed over and 2 is
        // claimed; the next visit claims 3.
        if (PlayCutsceneLevel(level)) {
            return "Cutscene" + std::to_string(level) + "-" + language;
        }
    }
    if (PlayCutsceneLevel(kEndingLevel)) {
        // A uniform draw from 0 to 1 gives the good ending about 9.6% of the time.
        const bool good = engine::Services::Random().Range(0.0f, 1.0f) <= GOOD_ENDING_CHANCE;
        return (good ? "Cutscene7-good-" : "Cutscene7-bad-") + language;
    }
    return std::string(scenes::kPreLevel);
}

void NextSceneManager::OnFirstFrame() { GetWorld().RequestSceneLoad(NextScene()); }

bool NextSceneManager::PlayCutsceneLevel(int level) {
    if (GameProgress::GetUnlockedCutsceneLevel() < level || GameProgress::GetCompletedCutsceneLevel() >= level) {
        return false;
    }
    GameProgress::SetCompletedCutsceneLevel(level);
    return true;
}

}  // namespace game
