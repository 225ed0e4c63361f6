#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace engine {
class GameObject;
}

namespace game {

/// An on/off button for the music (isBGM) or the sound effects: it shows one of two images for the
/// saved setting, and its click (bound to Toggle in the scene) flips the setting and re-applies it
/// through the scene's broadcasters.
class SoundSettingsToggleButton final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "SoundSettingsToggleButton";
    static void Describe(engine::TypeBuilder<SoundSettingsToggleButton>& type);

    bool isBGM = false;
    engine::Ref<engine::GameObject> soundOnImage;
    engine::Ref<engine::GameObject> soundOffImage;

    /// Saves the opposite setting, re-applies it, then redraws.
    void Toggle();

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;

private:
    bool IsOn() const;
    void DrawButton();
    void Broadcast();
};

}  // namespace game
