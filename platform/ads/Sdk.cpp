#include "platform/ads/Sdk.h"

#include "platform/ads/OfflineAdNetwork.h"
#include "platform/engine/Services.h"

namespace ads {

namespace {

AdsSdk*& Installed() {
    static AdsSdk* installed = nullptr;
    return installed;
}

}  // namespace

AdsSdk& Sdk() {
    if (Installed() == nullptr) {
        // Made on first use, so a process that installs its own never starts this one's worker.
        static OfflineAdNetwork fallback(AdPolicy{}, engine::Services::MainThread());
        return fallback;
    }
    return *Installed();
}

ScopedSdk::ScopedSdk(AdsSdk& sdk) : previous_(Installed()) { Installed() = &sdk; }

ScopedSdk::~ScopedSdk() { Installed() = previous_; }

}  // namespace ads
