#include "game/play/OvenDisplay.h"

#include <cmath>

#include "game/effects/EffectChecks.h"
#include "game/play/GameMaster.h"
#include "game/text/NumberFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

// A segment's centre and whether it stands upright, in digit heights from the digit's centre: a top, b upper right, c
// lower right, d bottom, e lower left, f upper left, g middle.
struct SegmentPlace {
    float x, y;
    bool upright;
};
constexpr SegmentPlace kPlaces[7] = {{0, 0.5f, false},  {0.25f, 0.25f, true},   {0.25f, -0.25f, true},
                                     {0, -0.5f, false}, {-0.25f, -0.25f, true}, {-0.25f, 0.25f, true},
                                     {0, 0, false}};
// Digit centres, and the colon's between the first two, in digit heights.
constexpr float kDigitX[OvenDisplay::kDigits] = {-0.85f, 0.05f, 0.8f};
constexpr float kColonX = -0.4f;
// The segment model is a unit long and 0.22 wide: a segment spans half a digit, a colon dot is square.
constexpr float kSegmentLength = 0.5f;
constexpr float kDotSize = 0.1f;
constexpr float kModelWidth = 0.22f;

}  // namespace

void OvenDisplay::Describe(engine::TypeBuilder<OvenDisplay>& type) {
    type.Field("gameMaster", &OvenDisplay::gameMaster)
        .Field("digitHeight", &OvenDisplay::digitHeight)
        .Field("segmentModel", &OvenDisplay::segmentModel)
        .Validation(&OvenDisplay::Validate);
}

engine::Problem OvenDisplay::Validate() const { return checks::Positive(digitHeight, "digitHeight"); }

std::string OvenDisplay::Countdown(float secondsLeft) {
    const int seconds = secondsLeft > 0.0f ? static_cast<int>(std::ceil(secondsLeft)) : 0;
    // One digit of minutes: the display has three places.
    return std::to_string(seconds / 60 % 10) + ":" + FormatD2(seconds % 60);
}

std::string OvenDisplay::TextAt(float elapsed, bool microwaving, bool ranBefore) {
    if (microwaving && elapsed < GameMaster::microwaveDuration) {
        return Countdown(GameMaster::microwaveDuration - elapsed);
    }
    return microwaving || ranBefore ? "End" : Countdown(GameMaster::microwaveDuration);
}

std::uint8_t OvenDisplay::Segments(char character) {
    constexpr std::uint8_t kDigitSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    if (character >= '0' && character <= '9') {
        return kDigitSegments[character - '0'];
    }
    switch (character) {
        case 'E':
            return 0x79;
        case 'n':
            return 0x54;
        case 'd':
            return 0x5e;
        default:
            return 0;
    }
}

void OvenDisplay::OnFirstFrame() {
    const auto add = [this](float x, float y, engine::Quaternion turn, engine::Vector3 scale) {
        engine::GameObject& segment = Object().CreateChild("Segment");
        segment.GetTransform().SetLocalPosition({x * digitHeight, y * digitHeight, 0.0f});
        segment.GetTransform().SetLocalRotation(turn);
        segment.GetTransform().SetLocalScale(scale);
        auto& renderer = segment.AddComponent<render::MeshRenderer>();
        renderer.model = segmentModel;
        segment.SetActive(false);
        return engine::Ref<engine::GameObject>(segment);
    };
    const float length = kSegmentLength * digitHeight;
    for (std::size_t digit = 0; digit < kDigits; ++digit) {
        for (std::size_t s = 0; s < 7; ++s) {
            const SegmentPlace& place = kPlaces[s];
            segments_[digit][s] =
                add(kDigitX[digit] + place.x, place.y,
                    place.upright ? engine::Quaternion::AngleAxis(90.0f, {0, 0, 1}) : engine::Quaternion::Identity(),
                    {length, length, length});
        }
    }
    const float dot = kDotSize * digitHeight;
    for (std::size_t i = 0; i < 2; ++i) {
        colon_[i] = add(kColonX, i == 0 ? 0.2f : -0.2f, engine::Quaternion::Identity(), {dot, dot / kModelWidth, dot});
    }
    OnFrame();
}

void OvenDisplay::OnFrame() {
    const bool microwaving = gameMaster && gameMaster->IsMicrowaving();
    ran_ = ran_ || microwaving;
    const std::string text = TextAt(gameMaster ? gameMaster->Elapsed() : 0.0f, microwaving, ran_);
    if (text != shown_) {
        Show(text);
    }
}

void OvenDisplay::Show(const std::string& text) {
    // "m:ss" fills the three places around the colon; a word of three letters fills them alone.
    const bool clock = text.size() == kDigits + 1 && text[1] == ':';
    const std::string places = clock ? text.substr(0, 1) + text.substr(2) : text;
    for (std::size_t digit = 0; digit < kDigits; ++digit) {
        const std::uint8_t lit = digit < places.size() ? Segments(places[digit]) : 0;
        for (std::size_t s = 0; s < 7; ++s) {
            engine::SetActive(segments_[digit][s], (lit >> s & 1) != 0);
        }
    }
    for (const auto& dot : colon_) {
        engine::SetActive(dot, clock);
    }
    shown_ = text;
}

}  // namespace game
