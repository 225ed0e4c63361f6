#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace ui {
class Image;
}

namespace game {

/// The play scene's two tutorial hints: a swipe hint that slides and fades until the player has
/// thrown a few items, and a tap hint that moves back and forth once the oven is nearly full, until
/// start is pressed. A hint once completed is saved as done and never shown again. Dialogs suspend
/// both hints while they are open.
class GuideManager final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "GuideManager";
    static void Describe(engine::TypeBuilder<GuideManager>& type);

    // Swipe hint.
    bool swipeGuideAutoStart = false;
    int swipeGuideThrows = 3;
    float swipeGuideAutoStartDelay = 2.0f;
    /// Carries the hint's image.
    engine::Ref<engine::GameObject> swipeGuideImage;
    engine::Ref<engine::GameObject> swipeGuideStartPos;
    engine::Ref<engine::GameObject> swipeGuideEndPos;
    float swipeGuideStartToEndDuration = 1.5f;
    /// The hint is showing and sliding.
    bool swipeGuideEnabled = false;

    // Tap hint.
    engine::Ref<engine::GameObject> tapGuideImage;
    engine::Ref<engine::GameObject> tapGuideStartPos;
    engine::Ref<engine::GameObject> tapGuideEndPos;
    /// One whole way there and back.
    float tapGuideStartToStartDuration = 1.0f;
    bool tapGuideEnabled = false;

    /// Counts an accepted throw; hides the swipe hint, which comes back after the delay until enough
    /// throws were made.
    void CompleteSwipeGuide();
    /// The oven is nearly full: shows the tap hint unless it was completed before.
    void TapGuideMayStart();
    /// Start was pressed: the tap hint is done for good, shown or not.
    void CompleteTapGuide();
    /// Stops the animation and hides both hints while a dialog is open.
    void Suspend();
    /// Shows again the hints that were showing.
    void Resume();

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Reset(bool swipeGuide, bool tapGuide);
    void StartSwipeGuide();
    void StartTapGuide();
    static bool SwipeGuideDone();
    static bool TapGuideDone();
    static void SetSwipeGuideDone(bool done);
    static void SetTapGuideDone(bool done);

    void AnimateSwipeGuide(float deltaTime);
    void AnimateTapGuide(float deltaTime);

    int swipeGuideElapsedThrows_ = 0;
    bool swipeGuideStarting_ = false;
    float swipeGuideAutoStartElapsed_ = 0.0f;
    engine::Ref<ui::Image> swipeGuideImageComponent_;
    engine::Color swipeGuideImageComponentColor_;
    float swipeGuideStartToEndElapsed_ = 0.0f;
    float tapGuideStartToStartElapsed_ = 0.0f;
};

}  // namespace game
