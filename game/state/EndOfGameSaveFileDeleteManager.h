#pragma once

namespace game {

/// After an ending the player may wipe the save and play again for the other ending; the
/// settings survive the wipe.
class EndOfGameSaveFileDeleteManager {
public:
    EndOfGameSaveFileDeleteManager() = delete;

    static bool CanDelete();
    static void SetCanDelete(bool deletable);
    /// Deletes every saved value except the consent, the two sound switches and the rating answer.
    static void DeleteSaveFileWithoutDeletingSettings();
};

}  // namespace game
