/*
 * Runs two looping hint animations from per-frame timers and remembers through saved flags which
 * hints are finished. The first frame hides both images and may arm the delay for the swipe hint;
 * after that OnFrame counts the delay, shows the hint and moves whichever hints are enabled. The
 * play controller drives progress from outside: each accepted throw goes to CompleteSwipeGuide,
 * and low remaining capacity to TapGuideMayStart. The two enabled flags are the shared state: they
 * decide what is animated, and they survive Suspend so that Resume can bring back the right
 * images.
 */
#include "game/play/GuideManager.h"

#include <algorithm>

#include "game/state/SavedFlag.h"
#include "game/state/SavedKeys.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

namespace {

// The centre of a rect transform: where its anchors meet and how far it is moved from there.
struct RectCentre {
    engine::Vector3 anchor;
    engine::Vector3 offset;
};

// Averages the two corners: offsets of 10 and 110 on one axis give a centre of 60.
RectCentre CentreOf(const ui::RectTransform& rect) {
    return {(rect.anchorMin + rect.anchorMax) * 0.5f, (rect.offsetMin + rect.offsetMax) * 0.5f};
}

// Puts target a fraction t of the way from one marker to the other. Widgets are laid out by their
// rect transforms, so a widget and its markers (expected to share one parent) are placed by those,
// keeping the widget's size; anything else by world position.
void PlaceBetween(engine::GameObject& target, const engine::GameObject& from, const engine::GameObject& to, float t) {
    auto* rect = target.GetComponent<ui::RectTransform>();
    const auto* fromRect = from.GetComponent<ui::RectTransform>();
    const auto* toRect = to.GetComponent<ui::RectTransform>();
    // One missing rect transform among the three is enough to place the target by world position.
    if (rect == nullptr || fromRect == nullptr || toRect == nullptr) {
        target.GetTransform().SetPosition(
            engine::Lerp(from.GetTransform().Position(), to.GetTransform().Position(), t));
        return;
    }
    const RectCentre start = CentreOf(*fromRect);
    const RectCentre end = CentreOf(*toRect);
    const engine::Vector3 anchor = engine::Lerp(start.anchor, end.anchor, t);
    const engine::Vector3 offset = engine::Lerp(start.offset, end.offset, t);
    // Half extents come from the target itself, not the markers, and are read before its corners
    // are overwritten. Offsets of -40 and 60 give a half size of 50, so a new centre of 100 puts
    // them at 50 and 150.
    const engine::Vector3 halfAnchors = (rect->anchorMax - rect->anchorMin) * 0.5f;
    const engine::Vector3 halfSize = (rect->offsetMax - rect->offsetMin) * 0.5f;
    rect->anchorMin = anchor - halfAnchors;
    rect->anchorMax = anchor + halfAnchors;
    rect->offsetMin = offset - halfSize;
    rect->offsetMax = offset + halfSize;
}

engine::Problem RequirePositive(float value, const char* field) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(value > 0.0f)) {
        return "field \"" + std::string(field) + "\": must be above 0, got " + std::to_string(value);
    }
    return std::nullopt;
}

}  // namespace

void GuideManager::Describe(engine::TypeBuilder<GuideManager>& type) {
    type.Field("swipeGuideAutoStart", &GuideManager::swipeGuideAutoStart)
        .Field("swipeGuideThrows", &GuideManager::swipeGuideThrows)
        .Field("swipeGuideAutoStartDelay", &GuideManager::swipeGuideAutoStartDelay)
        .Field("swipeGuideImage", &GuideManager::swipeGuideImage)
        .Field("swipeGuideStartPos", &GuideManager::swipeGuideStartPos)
        .Field("swipeGuideEndPos", &GuideManager::swipeGuideEndPos)
        .Field("swipeGuideStartToEndDuration", &GuideManager::swipeGuideStartToEndDuration)
        .Field("swipeGuideEnabled", &GuideManager::swipeGuideEnabled)
        .Field("tapGuideImage", &GuideManager::tapGuideImage)
        .Field("tapGuideStartPos", &GuideManager::tapGuideStartPos)
        .Field("tapGuideEndPos", &GuideManager::tapGuideEndPos)
        .Field("tapGuideStartToStartDuration", &GuideManager::tapGuideStartToStartDuration)
        .Field("tapGuideEnabled", &GuideManager::tapGuideEnabled)
        .Operation("CompleteSwipeGuide", &GuideManager::CompleteSwipeGuide)
        .Operation("TapGuideMayStart", &GuideManager::TapGuideMayStart)
        .Operation("CompleteTapGuide", &GuideManager::CompleteTapGuide)
        .Operation("Suspend", &GuideManager::Suspend)
        .Operation("Resume", &GuideManager::Resume)
        .Validation(&GuideManager::Validate);
}

// Reports only the first problem found. The six references are checked first because the Image
// check reads through swipeGuideImage.
engine::Problem GuideManager::Validate() const {
    for (const auto& [object, field] : {std::pair{&swipeGuideImage, "swipeGuideImage"},
                                        {&swipeGuideStartPos, "swipeGuideStartPos"},
                                        {&swipeGuideEndPos, "swipeGuideEndPos"},
                                        {&tapGuideImage, "tapGuideImage"},
                                        {&tapGuideStartPos, "tapGuideStartPos"},
                                        {&tapGuideEndPos, "tapGuideEndPos"}}) {
        if (auto problem = engine::checks::RequireObject(*object, field)) {
            return problem;
        }
    }
    if (swipeGuideImage->GetComponent<ui::Image>() == nullptr) {
        return "field \"swipeGuideImage\": \"" + swipeGuideImage->Name() + "\" has no Image";
    }
    // Both durations are used as divisors in the animations, so zero has to be refused.
    if (auto problem = RequirePositive(swipeGuideStartToEndDuration, "swipeGuideStartToEndDuration")) {
        return problem;
    }
    return RequirePositive(tapGuideStartToStartDuration, "tapGuideStartToStartDuration");
}

// The image's colour has to be stored before Reset, which writes the stored colour back to the
// image.
void GuideManager::OnFirstFrame() {
    if (swipeGuideImage) {
        swipeGuideImageComponent_ = swipeGuideImage->GetComponent<ui::Image>();
    }
    if (swipeGuideImageComponent_) {
        swipeGuideImageComponentColor_ = swipeGuideImageComponent_->color;
    }
    Reset(true, true);
    // Only arms the delay; the hint itself appears from OnFrame. A swipe hint saved as done is not
    // armed again.
    if (swipeGuideAutoStart && !SwipeGuideDone()) {
        swipeGuideStarting_ = true;
    }
}

// The delay is handled before the animations, so a hint whose delay runs out is already placed at
// its start point in the same frame.
void GuideManager::OnFrame() {
    const float deltaTime = GetWorld().Time().deltaTime;
    if (swipeGuideStarting_) {
        swipeGuideAutoStartElapsed_ += deltaTime;
        if (swipeGuideAutoStartElapsed_ >= swipeGuideAutoStartDelay) {
            swipeGuideAutoStartElapsed_ = 0.0f;
            swipeGuideStarting_ = false;
            StartSwipeGuide();
        }
    }
    if (swipeGuideEnabled) {
        AnimateSwipeGuide(deltaTime);
    }
    if (tapGuideEnabled) {
        AnimateTapGuide(deltaTime);
    }
}

// Position and opacity share one fraction: 0.75 s into a slide of 1.5 s, the image is halfway and
// its alpha is 0.5.
void GuideManager::AnimateSwipeGuide(float deltaTime) {
    // Placed for the time at the start of the frame, so each slide begins exactly at the start point.
    const float t = std::clamp(swipeGuideStartToEndElapsed_ / swipeGuideStartToEndDuration, 0.0f, 1.0f);
    if (swipeGuideImage && swipeGuideStartPos && swipeGuideEndPos) {
        PlaceBetween(*swipeGuideImage, *swipeGuideStartPos, *swipeGuideEndPos, t);
    }
    if (swipeGuideImageComponent_) {
        engine::Color color = swipeGuideImageComponentColor_;
        // Replaces the alpha the image came with; Reset puts the stored colour back.
        color.a = 1.0f - t;
        swipeGuideImageComponent_->color = color;
    }
    swipeGuideStartToEndElapsed_ += deltaTime;
    if (swipeGuideStartToEndElapsed_ >= swipeGuideStartToEndDuration) {
        // Time past the end is dropped, not carried over: 1.52 s of 1.5 s restarts at 0, not at
        // 0.02.
        swipeGuideStartToEndElapsed_ = 0.0f;
    }
}

// The first half of the period goes from start to end and the second half back. With a period of 1
// s, 0.25 s is halfway out, 0.5 s is at the end point and 0.75 s is halfway back.
void GuideManager::AnimateTapGuide(float deltaTime) {
    const float half = tapGuideStartToStartDuration * 0.5f;
    if (tapGuideImage && tapGuideStartPos && tapGuideEndPos) {
        if (tapGuideStartToStartElapsed_ <= half) {
            PlaceBetween(*tapGuideImage, *tapGuideStartPos, *tapGuideEndPos,
                         std::clamp(tapGuideStartToStartElapsed_ / half, 0.0f, 1.0f));
        } else {
            PlaceBetween(*tapGuideImage, *tapGuideEndPos, *tapGuideStartPos,
                         std::clamp((tapGuideStartToStartElapsed_ - half) / half, 0.0f, 1.0f));
        }
    }
    tapGuideStartToStartElapsed_ += deltaTime;
    if (tapGuideStartToStartElapsed_ >= tapGuideStartToStartDuration) {
        tapGuideStartToStartElapsed_ = 0.0f;
    }
}

// With swipeGuideThrows at 3 and the hint running, the first and second throws hide it and arm the
// delay again, and the third saves it as done.
void GuideManager::CompleteSwipeGuide() {
    // Counted before the early return, so throws made while the hint is neither showing nor
    // waiting still bring it closer to done.
    ++swipeGuideElapsedThrows_;
    if (!swipeGuideEnabled && !swipeGuideStarting_) {
        return;
    }
    if (swipeGuideElapsedThrows_ < swipeGuideThrows) {
        swipeGuideStarting_ = true;
    } else {
        swipeGuideStarting_ = false;
        SetSwipeGuideDone(true);
    }
    swipeGuideEnabled = false;
    // Also sets the delay timer back to zero, so a throw made during the wait starts the wait
    // over. The tap hint is left alone.
    Reset(true, false);
}

// May be called again while the hint is showing: StartTapGuide does not touch the timer, so the
// movement carries on without a jump.
void GuideManager::TapGuideMayStart() {
    if (!TapGuideDone()) {
        StartTapGuide();
    }
}

void GuideManager::CompleteTapGuide() {
    SetTapGuideDone(true);
    tapGuideEnabled = false;
    Reset(false, true);
}

// Leaves swipeGuideEnabled, tapGuideEnabled and the timers as they are; Resume needs them to pick
// up where the hints stopped.
void GuideManager::Suspend() {
    SetEnabled(false);
    engine::SetActive(swipeGuideImage, false);
    engine::SetActive(tapGuideImage, false);
}

// Applies the flags and nothing else, so calling it without an earlier Suspend, or twice, changes
// nothing that is showing correctly.
void GuideManager::Resume() {
    SetEnabled(true);
    engine::SetActive(swipeGuideImage, swipeGuideEnabled);
    engine::SetActive(tapGuideImage, tapGuideEnabled);
}

// Rewinds and hides the chosen hints but does not clear their enabled flags; the Complete methods
// do that themselves before calling it.
void GuideManager::Reset(bool swipeGuide, bool tapGuide) {
    if (swipeGuide) {
        swipeGuideAutoStartElapsed_ = 0.0f;
        swipeGuideStartToEndElapsed_ = 0.0f;
        if (swipeGuideImage && swipeGuideStartPos && swipeGuideEndPos) {
            PlaceBetween(*swipeGuideImage, *swipeGuideStartPos, *swipeGuideEndPos, 0.0f);
        }
        if (swipeGuideImageComponent_) {
            // Undoes the fade, which may have left the image nearly transparent.
            swipeGuideImageComponent_->color = swipeGuideImageComponentColor_;
        }
        engine::SetActive(swipeGuideImage, false);
    }
    if (tapGuide) {
        tapGuideStartToStartElapsed_ = 0.0f;
        if (tapGuideImage && tapGuideStartPos && tapGuideEndPos) {
            PlaceBetween(*tapGuideImage, *tapGuideStartPos, *tapGuideEndPos, 0.0f);
        }
        engine::SetActive(tapGuideImage, false);
    }
}

// Relies on an earlier Reset for the rewound timer and start position.
void GuideManager::StartSwipeGuide() {
    engine::SetActive(swipeGuideImage, true);
    swipeGuideEnabled = true;
}

void GuideManager::StartTapGuide() {
    engine::SetActive(tapGuideImage, true);
    tapGuideEnabled = true;
}

bool GuideManager::SwipeGuideDone() { return saved::ReadFlag(keys::kSwipeGuide); }
bool GuideManager::TapGuideDone() { return saved::ReadFlag(keys::kTapGuide); }
void GuideManager::SetSwipeGuideDone(bool done) { saved::WriteFlag(keys::kSwipeGuide, done); }
void GuideManager::SetTapGuideDone(bool done) { saved::WriteFlag(keys::kTapGuide, done); }

}  // namespace game
