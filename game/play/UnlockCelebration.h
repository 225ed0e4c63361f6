#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace audio {
class AudioSource;
}

namespace game {

class GameMaster;
class UnlockItemDetails;

/// Celebrates an unlock the player confirmed: selects the new item, pops its
/// picture in on its button (through the LinearGrowEffect there), plays the
/// unlock sound from its own object's audio source and bursts the sparkles over
/// the button. A confirmation that could not be paid celebrates nothing.
class UnlockCelebration final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "UnlockCelebration";
    static void Describe(engine::TypeBuilder<UnlockCelebration>& type);

    engine::Ref<GameMaster> gameMaster;
    /// The details on the unlock prompt, which tell the item it offered.
    engine::Ref<UnlockItemDetails> prompt;
    /// Widget anchored at one point of its parent, moved over the new item's
    /// button and activated.
    engine::Ref<engine::GameObject> sparkles;
    std::string unlockSound;

    /// Bound after the controller's confirmation on the prompt's yes button.
    void Celebrate();

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<audio::AudioSource> audioSource_;
};

}  // namespace game
