#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ads/AdsSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace game {

/// The banner along the top of the out-of-energy view. It owns the banner it holds: a new
/// ShowBannerAd replaces it, and it is hidden and destroyed with the component's object.
class AdmobOutOfEnergyBanner final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "AdmobOutOfEnergyBanner";
    static void Describe(engine::TypeBuilder<AdmobOutOfEnergyBanner>& type);

    /// Replaces any held banner with a new one and loads it with the consent-based request; without
    /// consent nothing is loaded.
    void ShowBannerAd();
    /// Takes the held banner off the screen when its view goes; it stays held until replaced or
    /// destroyed with the object.
    void HideBannerAd();
    void HandleOnBannerAdLoaded();
    /// Retries while the failures in a row stay below the banner's retry count.
    void HandleOnBannerAdLoadFailed(const ads::AdError& error);

    /// Consecutive failed loads.
    std::int32_t RetryCount() const { return retryCount_; }

protected:
    void OnDestroy() override;

private:
    void Load();
    void DropBanner();

    std::shared_ptr<ads::BannerAd> banner_;
    std::int32_t retryCount_ = 0;
};

}  // namespace game
