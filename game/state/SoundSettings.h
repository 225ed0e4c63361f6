#pragma once

namespace game {

/// The player's music and sound-effect switches, saved; both are on until switched off.
class SoundSettings {
public:
    SoundSettings() = delete;

    static bool IsSFXOn();
    static bool IsBGMOn();
    /// The music switch as saved, for keeping it across a save deletion.
    static bool IsBGMOnInSettings();
    static void SetSFXOn(bool active);
    static void SetBGMOn(bool active);
    static void ToggleSFXOn();
    static void ToggleBGMOn();
};

}  // namespace game
