#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace game {

class GameMaster;

/// The oven's clock: three seven-segment digits and a colon, built as children of its object (each segment a
/// segmentModel mesh facing -z, digitHeight tall) and lit to show the run's length before a run, the time left while it
/// runs, and "End" once the oven has switched off. It only reads the controller's cycle; with no controller it shows
/// the run's length.
class OvenDisplay final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "OvenDisplay";
    static void Describe(engine::TypeBuilder<OvenDisplay>& type);

    /// Three digit places with a colon after the first.
    static constexpr std::size_t kDigits = 3;

    engine::Ref<GameMaster> gameMaster;
    float digitHeight = 0.2f;
    std::string segmentModel = "OvenSegment";

    /// Seconds left as minutes and seconds, rounded up, e.g. "0:14"; nothing left reads "0:00".
    static std::string Countdown(float secondsLeft);
    /// What a cycle time shows: the countdown while the oven runs, "End" after it switched off until the next run, the
    /// run's length before the first.
    static std::string TextAt(float elapsed, bool microwaving, bool ranBefore);
    /// Segments a to g of a character as bits 0 to 6; a character with no shape lights none.
    static std::uint8_t Segments(char character);

    /// The text shown now.
    const std::string& Shown() const { return shown_; }

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Show(const std::string& text);

    std::array<std::array<engine::Ref<engine::GameObject>, 7>, kDigits> segments_{};
    std::array<engine::Ref<engine::GameObject>, 2> colon_{};
    std::string shown_;
    bool ran_ = false;
};

}  // namespace game
