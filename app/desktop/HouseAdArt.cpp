#include "app/desktop/HouseAdArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/desktop/OverlayWidgets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace desktop {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The card's layout in canvas units, from the page's top or bottom edge. The product sits between
// the words above and the price below on any portrait screen.
constexpr float kPictureMiddle = 840.0f;  // above the bottom
constexpr float kPictureHalf = 300.0f;
constexpr float kRaysHalf = 520.0f;          // pulsing, still inside a 1080-wide page
constexpr float kStripePitch = 1.0f / 6.0f;  // of the page's width
constexpr int kStripes = 7;                  // one more than fit, for the one sliding in
constexpr int kBubbles = 12;

const engine::Vector3 kBottomMiddle{0.5f, 0.0f, 0.0f};

engine::Color WithAlpha(engine::Color colour, float alpha) { return {colour.r, colour.g, colour.b, colour.a * alpha}; }

// Dark words on a light tag, light words on a dark one.
engine::Color WordsOn(engine::Color tag) {
    const float luminance = 0.2126f * tag.r + 0.7152f * tag.g + 0.0722f * tag.b;
    return luminance > 0.55f ? engine::Color{0.12f, 0.1f, 0.14f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

ui::Image& Picture(engine::GameObject& object, const std::string& sprite, engine::Color colour) {
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = sprite;
    image.color = colour;
    image.raycastTarget = false;
    return image;
}

// The fractional part, always 0 to 1.
float Wrap(float value) { return value - std::floor(value); }

}  // namespace

void HouseAdArt::Build(engine::World& world, engine::GameObject& page, const ads::HouseAdCreative& creative) {
    Clear();
    built_ = true;
    motion_ = creative.motion;
    accent_ = creative.accent;
    const auto mover = [](engine::GameObject& object) {
        const auto& rect = *object.GetComponent<ui::RectTransform>();
        return Mover{&object, rect.offsetMin, rect.offsetMax};
    };

    engine::GameObject& card = Fill(world, "Card", page);
    Paint(card, creative.bottom);
    Picture(Fill(world, "Fade", card), "ad-fade", creative.top);

    switch (creative.backdrop) {
        case ads::HouseAdBackdrop::Rays: {
            engine::GameObject& rays =
                Place(world, "Rays", card, kBottomMiddle, kBottomMiddle, {-kRaysHalf, kPictureMiddle - kRaysHalf, 0.0f},
                      {kRaysHalf, kPictureMiddle + kRaysHalf, 0.0f});
            Picture(rays, "ad-rays", WithAlpha(creative.accent, 0.4f)).preserveAspect = true;
            rays_ = mover(rays);
            break;
        }
        case ads::HouseAdBackdrop::Stripes:
            for (int i = 0; i < kStripes; ++i) {
                engine::GameObject& stripe = Fill(world, "Stripe", card);
                Paint(stripe, WithAlpha(creative.accent, 0.16f));
                stripes_.push_back(mover(stripe));
            }
            break;
        case ads::HouseAdBackdrop::Bubbles:
            for (int i = 0; i < kBubbles; ++i) {
                // Sizes and places spread by the golden ratio: scattered, but the same every time.
                const float size = 40.0f + 80.0f * Wrap(static_cast<float>(i) * 0.382f);
                engine::GameObject& bubble =
                    Place(world, "Bubble", card, {}, {}, {-size, -size, 0.0f}, {size, size, 0.0f});
                Picture(bubble, "ad-bubble", creative.accent);
                bubbles_.push_back(mover(bubble));
            }
            break;
    }

    engine::GameObject& picture = Place(world, "Picture", card, kBottomMiddle, kBottomMiddle,
                                        {-kPictureHalf, kPictureMiddle - kPictureHalf, 0.0f},
                                        {kPictureHalf, kPictureMiddle + kPictureHalf, 0.0f});
    // Stretched, not fitted: a spin narrows it without shrinking it. The pictures are square.
    Picture(picture, creative.picture, {});
    picture_ = mover(picture);

    engine::GameObject& title = Place(world, "Title", card, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f},
                                      {60.0f, -640.0f, 0.0f}, {-60.0f, -400.0f, 0.0f});
    Label(world, title, "<b>" + creative.title + "</b>", 96, creative.ink);
    engine::GameObject& tagline = Place(world, "Tagline", card, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f},
                                        {80.0f, -810.0f, 0.0f}, {-80.0f, -650.0f, 0.0f});
    Label(world, tagline, creative.tagline, 46, creative.ink);

    engine::GameObject& tag =
        Place(world, "Price", card, kBottomMiddle, kBottomMiddle, {-340.0f, 330.0f, 0.0f}, {340.0f, 480.0f, 0.0f});
    ui::Image& tagImage = Picture(tag, "button", creative.accent);
    tagImage.type = "sliced";
    tagImage.border = 36.0f;
    Label(world, tag, "<b>" + creative.price + "</b>", 58, WordsOn(creative.accent));
    priceTag_ = mover(tag);

    engine::GameObject& finePrint = Place(world, "FinePrint", card, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
                                          {60.0f, 90.0f, 0.0f}, {-60.0f, 270.0f, 0.0f});
    Label(world, finePrint, creative.finePrint, 34, WithAlpha(creative.ink, 0.8f));
    Animate(0.0);
}

void HouseAdArt::Animate(double seconds) {
    if (!built_) return;
    const auto t = static_cast<float>(seconds);
    const auto pose = [](const Mover& mover, engine::Vector3 shift, float scaleX, float scaleY) {
        auto& rect = *mover.object->GetComponent<ui::RectTransform>();
        rect.offsetMin = {mover.offsetMin.x + shift.x, mover.offsetMin.y + shift.y, 0.0f};
        rect.offsetMax = {mover.offsetMax.x + shift.x, mover.offsetMax.y + shift.y, 0.0f};
        mover.object->GetTransform().SetLocalScale({scaleX, scaleY, 1.0f});
    };

    switch (motion_) {
        case ads::HouseAdMotion::Bob:
            pose(picture_, {0.0f, 30.0f * std::sin(2.4f * t), 0.0f}, 1.0f, 1.0f);
            break;
        case ads::HouseAdMotion::Wobble: {
            const float squash = 0.07f * std::sin(6.0f * t);
            pose(picture_, {}, 1.0f + squash, 1.0f - squash);
            break;
        }
        case ads::HouseAdMotion::Spin:
            // Turned about its upright axis, as on a turntable; never quite edge-on, so it never vanishes.
            pose(picture_, {}, std::max(std::abs(std::cos(1.8f * t)), 0.08f), 1.0f);
            break;
        case ads::HouseAdMotion::Shake: {
            // Bursts of humming with rests between: a burst through the first 0.64 s of every 1.6 s.
            const float phase = Wrap(t / 1.6f);
            const float burst = phase < 0.4f ? std::sin(kPi * phase / 0.4f) : 0.0f;
            pose(picture_, {14.0f * burst * std::sin(55.0f * t), 5.0f * burst * std::sin(41.0f * t), 0.0f}, 1.0f, 1.0f);
            break;
        }
    }

    const float pulse = 1.0f + 0.05f * std::sin(5.0f * t);
    pose(priceTag_, {}, pulse, pulse);

    if (rays_.object != nullptr) {
        const float breathe = 1.0f + 0.04f * std::sin(1.3f * t);
        pose(rays_, {}, breathe, breathe);
    }

    // Stripes slide across and are cut at the page's edges, since the canvas draws no clipping.
    const float shift = Wrap(t * 0.06f / kStripePitch) * kStripePitch;
    for (std::size_t i = 0; i < stripes_.size(); ++i) {
        const float left = (static_cast<float>(i) - 1.0f) * kStripePitch + shift;
        const float from = std::clamp(left, 0.0f, 1.0f);
        const float to = std::clamp(left + kStripePitch * 0.5f, 0.0f, 1.0f);
        auto& rect = *stripes_[i].object->GetComponent<ui::RectTransform>();
        rect.anchorMin = {from, 0.0f, 0.0f};
        rect.anchorMax = {to, 1.0f, 0.0f};
    }

    for (std::size_t i = 0; i < bubbles_.size(); ++i) {
        const auto n = static_cast<float>(i);
        const float speed = 0.05f + 0.05f * Wrap(n * 0.71f);
        const float height = Wrap(n * 0.29f + speed * t);
        const float across = 0.08f + 0.84f * Wrap(n * 0.618f) + 0.015f * std::sin(2.0f * t + n);
        auto& rect = *bubbles_[i].object->GetComponent<ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = {across, height, 0.0f};
        // Faded out before they reach the page's edge.
        bubbles_[i].object->GetComponent<ui::Image>()->color = WithAlpha(accent_, 0.45f * std::sin(kPi * height));
    }
}

void HouseAdArt::Clear() { *this = HouseAdArt(); }

}  // namespace desktop
