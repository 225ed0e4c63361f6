#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace game {

/// A marker scenes place beside a rewarded ad manager; it has no fields and does nothing.
class AdmobRewardedAdLoadAd final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "AdmobRewardedAdLoadAd";
};

}  // namespace game
