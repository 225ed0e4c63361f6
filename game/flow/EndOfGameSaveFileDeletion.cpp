/*
 * Three components share one permission held by EndOfGameSaveFileDeleteManager: one grants it, one
 * hides the menu button without it, and one carries out the deletion.
 */
#include "game/flow/EndOfGameSaveFileDeletion.h"

#include "game/state/EndOfGameSaveFileDeleteManager.h"
#include "platform/engine/GameObject.h"

namespace game {

void EndOfGameSaveFileDeleteEnabler::OnFirstFrame() { EndOfGameSaveFileDeleteManager::SetCanDelete(true); }

void MenuDeleteButtonShowOrHide::OnEnable() {
    if (!EndOfGameSaveFileDeleteManager::CanDelete()) Object().SetActive(false);
}

void EndOfGameSaveFileDeleter::Describe(engine::TypeBuilder<EndOfGameSaveFileDeleter>& type) {
    type.Operation("DeleteSaveFile", &EndOfGameSaveFileDeleter::DeleteSaveFile);
}

void EndOfGameSaveFileDeleter::DeleteSaveFile() {
    // Checked again here, so the operation does not rely on the button having been hidden.
    if (EndOfGameSaveFileDeleteManager::CanDelete()) {
        EndOfGameSaveFileDeleteManager::DeleteSaveFileWithoutDeletingSettings();
    }
}

}  // namespace game
