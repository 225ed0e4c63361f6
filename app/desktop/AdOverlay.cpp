/*
 * Draws what the offline ad network has on screen and turns presses on it back into calls to the
 * network. Sync compares the network's state with what was last built, rebuilds the whole tree of
 * objects only on a difference, and otherwise just updates the texts and the art. The control
 * pointers double as state: one is set only while its screen is built, and Hit and EscapeControl
 * go by that. Press changes the network alone, so the overlay follows at the next Sync.
 */
#include "app/desktop/AdOverlay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/desktop/OverlayWidgets.h"
#include "platform/ads/OfflineAdNetwork.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace desktop {

namespace {

// Above anything a scene draws, and above the notice strip.
constexpr int kSortingOrder = 20000;

const engine::Color kAdBackground{0.98f, 0.78f, 0.16f, 1.0f};
const engine::Color kBannerColour{0.2f, 0.7f, 0.45f, 1.0f};
const engine::Color kCloseColour{0.8f, 0.15f, 0.15f, 1.0f};
const engine::Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
const engine::Color kCountdownShade{0.0f, 0.0f, 0.0f, 0.45f};
const engine::Color kDialog{0.95f, 0.95f, 0.92f, 1.0f};
const engine::Color kChoice{0.2f, 0.45f, 0.8f, 1.0f};
const engine::Color kInk{0.1f, 0.1f, 0.12f, 1.0f};
const engine::Color kPaper{1.0f, 1.0f, 1.0f, 1.0f};

void SetText(engine::GameObject* object, const std::string& text) {
    if (object != nullptr) object->GetComponent<ui::Text>()->text = text;
}

/// Whole seconds as digits; an ad's length is any number of seconds the policy allows, past an int's range.
std::string WholeSeconds(double seconds) {
    // The largest double prints as 309 digits, so 400 characters hold any value with its sign and
    // terminator.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", seconds);
    return digits;
}

// A control that is not built is null and takes no press, so callers need not ask which screen is
// up.
bool Hits(const engine::GameObject* control, ui::ScreenSize screen, engine::Vector3 position) {
    return control != nullptr && ui::ScreenRect(*control, screen).Contains(position);
}

}  // namespace

void AdOverlay::Sync(engine::World& world, const ads::OfflineAdNetwork& network) {
    const std::optional<ads::OfflineAdNetwork::ShownAd> ad = network.AdWaitingForClose();
    // A full-screen ad goes before the form: if the network reports both, the form appears once
    // the ad is gone.
    Shown shown = Shown::Nothing;
    if (ad) {
        shown = ad->kind == ads::OfflineAdNetwork::FullScreenKind::Rewarded ? Shown::Rewarded : Shown::Interstitial;
    } else if (network.FormWaitingForAnswer()) {
        shown = Shown::Form;
    }
    const bool banner = network.TopBannerShowing();
    std::shared_ptr<const ads::HouseAdCreative> creative = ad ? ad->creative : nullptr;
    std::shared_ptr<const ads::HouseAdCreative> bannerCreative = network.TopBannerCreative();
    // Creatives are compared by pointer, so an ad that follows another of its kind still causes a
    // rebuild when its creative is a different object.
    if (shown != shown_ || banner != banner_ || creative != creative_ || bannerCreative != bannerCreative_) {
        // Rebuild reads both creatives from the fields, so they are stored before it runs. The art
        // is built anew there, which is why its clock restarts here.
        creative_ = std::move(creative);
        bannerCreative_ = std::move(bannerCreative);
        shownSince_ = world.Time().realTime;
        Rebuild(world, shown, banner);
    }
    if (!ad) return;
    art_.Animate(world.Time().realTime - shownSince_);

    // Rounded up, so 4.2 seconds left reads 5 and the last fraction reads 1. The closing words
    // appear only when no time is left.
    const double seconds = std::ceil(ad->secondsLeft);
    const bool rewarded = shown == Shown::Rewarded;
    if (seconds > 0.0) {
        SetText(countdown_, (rewarded ? "Reward in " : "Ad ends in ") + WholeSeconds(seconds));
        SetText(closeLabel_, rewarded ? "Close (no reward)" : "Close");
    } else {
        SetText(countdown_, rewarded ? "Reward earned!" : "Thanks for watching");
        SetText(closeLabel_, "Close");
    }
}

void AdOverlay::Rebuild(engine::World& world, Shown shown, bool banner) {
    if (root_ != nullptr) world.Destroy(*root_);
    // These all point into the tree under the old root, so they are cleared with it; a leftover
    // one would be hit-tested after its object was destroyed.
    root_ = countdown_ = closeLabel_ = closeButton_ = personalisedButton_ = notNowButton_ = nullptr;
    art_.Clear();
    shown_ = shown;
    banner_ = banner;
    if (shown == Shown::Nothing && !banner) return;

    root_ = &world.CreateObject("AdOverlay");
    root_->AddComponent<ui::Canvas>().sortingOrder = kSortingOrder;
    // The pointers into this tree are held between frames, so it has to outlive a scene change
    // that comes while something is shown.
    world.KeepAcrossLoads(*root_);

    if (banner) {
        engine::GameObject& strip =
            Place(world, "Banner", *root_, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, -150.0f, 0.0f}, {});
        Paint(strip, kBannerColour);
        Label(world, strip, "<b>Ad</b> " + (bannerCreative_ ? bannerCreative_->banner : std::string()), 36, kPaper);
    }

    if (shown == Shown::Rewarded || shown == Shown::Interstitial) {
        engine::GameObject& page = Fill(world, "HouseAd", *root_);
        Paint(page, kAdBackground);
        // Without a creative the page keeps its plain background, and the countdown and close
        // control still work.
        if (creative_) art_.Build(world, page, *creative_);
        // Across from the close control, on a shade of its own so it reads on every card.
        engine::GameObject& countdown = Place(world, "Countdown", page, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
                                              {40.0f, -360.0f, 0.0f}, {560.0f, -220.0f, 0.0f});
        Paint(countdown, kCountdownShade);
        // The Image is dereferenced unchecked, so this has to come after Paint.
        auto& shade = *countdown.GetComponent<ui::Image>();
        shade.sprite = "button";
        shade.type = "sliced";
        shade.border = 30.0f;
        // Left empty here: Sync writes the text right after the rebuild, in the same call.
        countdown_ = &Label(world, countdown, "", 48, kPaper);
        // Offsets of -360 to -220 from the top make the control 140 units tall, level with the
        // countdown and clear of the 150-unit banner strip.
        closeButton_ = &Place(world, "Close", page, {1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-460.0f, -360.0f, 0.0f},
                              {-40.0f, -220.0f, 0.0f});
        Paint(*closeButton_, kCloseColour);
        closeLabel_ = &Label(world, *closeButton_, "Close", 44, kPaper);
    }

    if (shown == Shown::Form) {
        engine::GameObject& dim = Fill(world, "ConsentForm", *root_);
        Paint(dim, kDim);
        // The dialog is 840 units tall. Counted from its bottom edge, "Not now" takes 50 to 190,
        // "Personalised ads" 220 to 360 and the question 460 to 800, so none overlap.
        engine::GameObject& dialog = Place(world, "Dialog", dim, {0.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.0f},
                                           {60.0f, -420.0f, 0.0f}, {-60.0f, 420.0f, 0.0f});
        Paint(dialog, kDialog);
        engine::GameObject& question = Place(world, "Question", dialog, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f},
                                             {50.0f, -380.0f, 0.0f}, {-50.0f, -40.0f, 0.0f});
        Label(world, question,
              "<b>A word about ads</b>\nMay our house ads be picked for you? You can change your mind in "
              "the settings.",
              44, kInk);
        personalisedButton_ = &Place(world, "Personalised", dialog, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
                                     {60.0f, 220.0f, 0.0f}, {-60.0f, 360.0f, 0.0f});
        Paint(*personalisedButton_, kChoice);
        Label(world, *personalisedButton_, "Personalised ads", 48, kPaper);
        notNowButton_ = &Place(world, "NotNow", dialog, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {60.0f, 50.0f, 0.0f},
                               {-60.0f, 190.0f, 0.0f});
        Paint(*notNowButton_, kChoice);
        Label(world, *notNowButton_, "Not now", 48, kPaper);
    }
}

std::optional<AdOverlay::Control> AdOverlay::Hit(ui::ScreenSize screen, engine::Vector3 position) const {
    if (Hits(closeButton_, screen, position)) return Control::CloseAd;
    if (Hits(personalisedButton_, screen, position)) return Control::Personalised;
    if (Hits(notNowButton_, screen, position)) return Control::NotNow;
    return std::nullopt;
}

// Backing out of the form is always "Not now", so Esc can never give consent.
std::optional<AdOverlay::Control> AdOverlay::EscapeControl() const {
    if (closeButton_ != nullptr) return Control::CloseAd;
    if (notNowButton_ != nullptr) return Control::NotNow;
    return std::nullopt;
}

void AdOverlay::Press(Control control, ads::OfflineAdNetwork& network) {
    switch (control) {
        case Control::CloseAd:
            network.CloseShownAd();
            break;
        case Control::Personalised:
            network.AnswerShownForm(ads::FormAnswer::Obtained);
            break;
        case Control::NotNow:
            network.AnswerShownForm(ads::FormAnswer::Dismissed);
            break;
    }
}

}  // namespace desktop
