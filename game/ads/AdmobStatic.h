#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Problem.h"

namespace game {

/// The advertising configuration and the SDK's start-up flags, shared by every ad loader.
/// The identifiers come from a settings file; until one is loaded they are empty.
class AdmobStatic {
public:
    AdmobStatic() = delete;

    /// The SDK reported that its initialization completed; lives as long as the process.
    static inline bool mobileAdsInitialized = false;
    /// An initialization was started and has not completed.
    static inline bool mobileAdsInitializing = false;

    /// Load attempts in a row: after a failure another starts only while the failures are fewer.
    static constexpr std::int32_t rewardedAdRetryCount = 2;
    static constexpr std::int32_t interstitialAdRetryCount = 1;
    static constexpr std::int32_t bannerAdRetryCount = 1;

    static const std::string& appId() { return ids_.appId; }
    static const std::string& rewardedAdUnitId() { return ids_.rewardedAdUnitId; }
    static const std::string& interstitialAdUnitId() { return ids_.interstitialAdUnitId; }
    static const std::string& bannerAdUnitId() { return ids_.bannerAdUnitId; }

    /// Reads the identifiers from a JSON object of four non-empty strings. On a problem nothing
    /// changes and the message names the file and the field.
    static engine::Problem LoadSettings(const std::filesystem::path& file);
    /// The same from text already read; fileName is the name messages use.
    static engine::Problem ParseSettings(std::string_view text, std::string_view fileName);

private:
    struct Ids {
        std::string appId;
        std::string rewardedAdUnitId;
        std::string interstitialAdUnitId;
        std::string bannerAdUnitId;
    };
    static inline Ids ids_;
};

}  // namespace game
