#include "platform/ads/Sdk.h"

#include "platform/ads/OfflineAdNetwork.h"
#include "platform/engine/Services.h"

namespace ads {

AdsSdk& Sdk() {
    if (AdsSdk* installed = engine::InstalledService<AdsSdk>()) {
        return *installed;
    }
    // Made on first use, so a process that installs its own never starts this one's worker.
    static OfflineAdNetwork fallback(AdPolicy{}, engine::Services::MainThread());
    return fallback;
}

}  // namespace ads
