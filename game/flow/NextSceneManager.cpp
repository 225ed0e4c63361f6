/*
 * Picks the next scene from saved progress and requests it before the first frame. The intro and
 * cutscene branches write progress before they return, so a further call moves on to a later
 * scene. Destinations uses the same name helpers as NextScene, and a new branch in one needs its
 * entry in the other.
 */
#include "game/flow/NextSceneManager.h"

#include "game/flow/SceneNames.h"
#include "game/state/GameProgress.h"
#include "game/text/Language.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"

namespace game {

namespace {

std::string IntroScene() { return "CutsceneIntro-" + Language::GetLanguage(); }
std::string LevelScene(int level) { return "Cutscene" + std::to_string(level) + "-" + Language::GetLanguage(); }
std::string EndingScene(bool good) { return (good ? "Cutscene7-good-" : "Cutscene7-bad-") + Language::GetLanguage(); }

}  // namespace

std::string NextSceneManager::NextScene() {
    if (!GameProgress::IntroCutscenePlayed()) {
        GameProgress::SetMoney(kNewPlayerMoney);
        GameProgress::SetIntroCutscenePlayed(true);
        return IntroScene();
    }
    // Nothing is saved here, so each visit returns the disclaimer until the flag is set elsewhere.
    if (!GameProgress::DisclaimerShown()) {
        return std::string(scenes::kDisclaimer);
    }
    // With level 2 unlocked and level 0 completed, this visit claims 1, the next claims 2, and the
    // one after falls through.
    for (int level = 0; level <= kLastStoryLevel; ++level) {
        if (PlayCutsceneLevel(level)) {
            return LevelScene(level);
        }
    }
    if (PlayCutsceneLevel(kEndingLevel)) {
        return EndingScene(engine::Service<engine::RandomSource>::Get().Range(0.0f, 1.0f) <= GOOD_ENDING_CHANCE);
    }
    return std::string(scenes::kPreLevel);
}

std::vector<std::string> NextSceneManager::Destinations() {
    std::vector<std::string> destinations{IntroScene(), std::string(scenes::kDisclaimer)};
    for (int level = 0; level <= kLastStoryLevel; ++level) {
        destinations.push_back(LevelScene(level));
    }
    destinations.push_back(EndingScene(true));
    destinations.push_back(EndingScene(false));
    destinations.push_back(std::string(scenes::kPreLevel));
    return destinations;
}

void NextSceneManager::OnFirstFrame() { GetWorld().RequestSceneLoad(NextScene()); }

bool NextSceneManager::PlayCutsceneLevel(int level) {
    // Completion is a single number, so claiming a level also counts the lower ones as done.
    // Callers must therefore try levels in ascending order: claiming 3 before 2 would lose 2.
    if (GameProgress::GetUnlockedCutsceneLevel() < level || GameProgress::GetCompletedCutsceneLevel() >= level) {
        return false;
    }
    GameProgress::SetCompletedCutsceneLevel(level);
    return true;
}

}  // namespace game
