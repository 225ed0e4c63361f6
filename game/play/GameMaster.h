#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/GameProgress.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace audio {
class AudioSource;
}
namespace flowchart {
class Flowchart;
}
namespace render {
class Light;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

namespace game {

class CapacityUpgradeUI;
class GuideManager;
class MicrowavePlate;
class MicrowaveableTarget;

/// The play scene's controller. It runs the oven: start (one energy unit), the timed cycle on the
/// physics steps, coin crediting, the speed button, the end of the scene and quitting. It also owns
/// item selection: the item buttons and their labels, the money and capacity labels, which throws
/// are allowed and paid, and the unlock, cost and quit dialogs. Its own object carries the one audio
/// source all its sounds play through; playing a sound cuts the one before.
///
/// Parts of the scene that other modules build (items, coin target, turntable, movers, effects,
/// energy displays) are referenced by their objects; their components are found there by type name.
class GameMaster final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "GameMaster";
    static void Describe(engine::TypeBuilder<GameMaster>& type);

    /// Cycle time at which the thrown items and the coin target come alive.
    static constexpr float microwaveableEnabledOn = 3.5f;
    /// Cycle time at which the oven switches off and the coins are credited.
    static constexpr float microwaveDuration = 13.5f;
    /// From switching off to the end of the scene.
    static constexpr float postMicrowaveDelay = 5.0f;
    /// Pressing the speed button earlier than this skips the warm-up up to it.
    static constexpr float kFastForwardSkipTo = 3.0f;

    // --- The cycle -------------------------------------------------------------------------------
    engine::Ref<GuideManager> guideManager;
    /// Hidden when the oven starts or a dialog of the controller opens; optional.
    engine::Ref<CapacityUpgradeUI> capacityUpgradeUI;
    engine::Ref<flowchart::Flowchart> flowchart;
    /// Carries the thrower; off once the oven starts or the game quits.
    engine::Ref<engine::GameObject> thrower;
    engine::Ref<ui::Button> startButton;
    engine::Ref<ui::Button> quitButton;
    /// Objects whose MoveTo mover is enabled when the oven starts.
    std::vector<engine::Ref<engine::GameObject>> enableMoveToOnMicrowave;
    engine::Ref<MicrowaveableTarget> microwaveableTarget;
    engine::Ref<MicrowavePlate> microwavePlate;
    engine::Ref<render::Light> preMicrowaveLight;
    engine::Ref<render::Light> microwaveLight;
    engine::Ref<render::Light> postMicrowaveLight;
    std::string startMicrowaveButtonSound;
    std::string microwaveSound;
    std::string postMicrowaveSound;
    std::string positiveClickSound;
    std::string negativeClickSound;
    engine::Ref<engine::GameObject> quitPromptPanel;
    engine::Ref<engine::GameObject> speedButton;
    engine::Ref<engine::GameObject> speedButtonFastForwardImage;
    engine::Ref<engine::GameObject> speedButtonNormalSpeedImage;
    /// Objects with the energy count (EnergyTextUI) and refill countdown (EnergyTimeToRefillTextUI)
    /// displays, redrawn once a unit was used; optional.
    engine::Ref<engine::GameObject> energyTextUI;
    engine::Ref<engine::GameObject> energyTimeToRefillTextUI;
    /// Coins counted in this cycle.
    int spawnedCoinCount = 0;

    // --- Items -----------------------------------------------------------------------------------
    /// One per item, in item order; the image and label lists run parallel to it.
    std::vector<engine::Ref<ui::Button>> microwaveableButton;
    /// Background whose colour marks the selection; carries a ButtonEffectLocked.
    std::vector<engine::Ref<ui::Image>> microwaveableButtonBaseImage;
    std::vector<engine::Ref<ui::Image>> microwaveableButtonItemImage;
    std::vector<engine::Ref<ui::Image>> microwaveableButtonLockedImage;
    std::vector<engine::Ref<ui::Image>> microwaveableButtonUnlockImage;
    std::vector<engine::Ref<ui::Text>> microwaveableInventoryText;
    /// Each carries a TextEffectNotEnough; the capacity label also a ButtonEffectExpandShrink2D on
    /// itself or a child.
    engine::Ref<ui::Text> coinText;
    engine::Ref<ui::Text> capacityText;
    engine::Color inventoryFreeColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color inventoryPriceColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color inventoryUnlockColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::GameObject> unlockPromptPanel;
    engine::Ref<ui::Text> unlockPromptText;
    engine::Ref<engine::GameObject> modalDialogPanel;
    engine::Ref<ui::Text> modalDialogText;
    std::vector<engine::Ref<engine::GameObject>> enableOnSpecialItemSpawn;
    std::string notEnoughSound;
    std::string microwaveableButtonClick;
    std::string questionSound;
    std::string negativeModalSound;
    std::string specialItemSound;
    /// The selected item, which the thrower throws.
    int throwObjectIndex = 0;
    /// The first locked item, the only one that can be unlocked.
    int unlockableIndex = 1;

    // Bound to the scene's buttons and flowchart.
    void StartButtonClicked();
    /// The flowchart's oven-start sequence ends here.
    void StartMicrowaving();
    void SpeedButtonClicked();
    void FastForward();
    void NormalSpeed();
    void QuitButtonClicked();
    void QuitDialogOnConfirm();
    void QuitDialogOnCancel();
    void HideQuitDialog();
    void HideSpeedButton();
    /// For recording footage: items and coin target go inert.
    void ForceDisableMicrowaveablesForTrailer();
    /// For recording footage: the oven switches off (crediting) and the cycle stops without ending.
    void ForceEndMicrowaveForTrailer();

    /// The coin target counted a coin.
    void CoinSpawned();

    bool IsSpeedButtonEnabled() const;
    void EnableSpeedButton(bool enabled);
    void ShowSpeedButtonOnSecondMicrowaving();
    void UpdateSpeedButtonImage();

    // Item selection.
    void MicrowaveableItemButtonClicked(int index);
    void UnlockDialogOnConfirm();
    void UnlockDialogOnCancel();
    void ModalDialogOnOK();
    void HideModalDialog();
    void HideUnlockDialog();
    /// Selects an item as it is, without checks.
    void SetThrowObjectIndex(int index);
    /// Asked by the thrower for every released swipe: whether the selected item may be thrown now.
    /// An allowed throw is counted and, past the free throws, paid at once.
    bool ThrowerCanThrow();
    /// Places left in the oven: the capacity less the items thrown in this scene.
    int RemainingCapacity() const;
    /// The coin target produced a special item.
    void SpecialItemSpawned();

    void DrawMicrowaveableItemButtons();
    void DrawMicrowaveButtonsSelection();
    void RefreshAllTexts();
    void RefreshMoneyText();
    void RefreshCapacityText();
    void RefreshInventoryText();

    // Sounds.
    void PlayStartMicrowaveButtonSound();
    void PlayMicrowaveSound();
    void PlayPostMicrowaveSound();
    void PlayPositiveClickSound();
    void PlayNegativeClickSound();
    void PlayNotEnoughSound();
    void PlayMicrowaveableButtonClickSound();
    void PlayQuestionSound();
    void PlayNegativeModalSound();
    void PlaySpecialItemSound();

    /// Cycle time in seconds of game time.
    float Elapsed() const { return elapsed_; }
    bool IsMicrowaving() const { return microwaving_; }
    bool IsFastForwarding() const { return fastForwarding_; }

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

private:
    // The cycle.
    void TurnOnMicrowave();
    void EnableMicrowaveables();
    void TurnOffMicrowave();
    void CreditSpawnedCoin();
    void EndScene();
    void StartQuitDialog();
    void QuitGame();
    void DisableControls();
    void SendToFlowchart(const std::string& message);
    void SetMicrowaveablesEnabled(bool enabled);
    void SetTargetEnabled(bool enabled);
    void HideCapacityUpgradePrompt();
    void SuspendGuide();
    void ResumeGuide();

    // Items.
    void StartUnlockDialog();
    void UnlockNext();
    void ShowUnlockCostModalDialog();
    void ShowNoCapacity();
    void ShowNoMoney();
    bool HasFreeThrow(int item) const;

    void PlaySound(const std::string& clip, bool loop);

    float elapsed_ = 0.0f;
    bool microwaving_ = false;
    bool microwaveablesEnabled_ = false;
    bool microwavingFinished_ = false;
    bool moneySpent_ = false;
    bool fastForwarding_ = false;
    engine::Ref<audio::AudioSource> audioSource_;
    // Every visit of the scene starts again with the full free throws.
    std::array<std::int32_t, GameProgress::kItemCount> remainingFreeMicrowaveables_ =
        GameProgress::microwaveablesFreeAmount;
    int thrownObjectCount_ = 0;
};

}  // namespace game
