#include "platform/ads/Sdk.h"

#include "platform/ads/OfflineAdNetwork.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Service.h"

namespace ads {

AdsSdk& Sdk() {
    if (AdsSdk* installed = engine::Service<AdsSdk>::Installed()) {
        return *installed;
    }
    // Made on first use, so a process that installs its own never starts this one's worker.
    static OfflineAdNetwork fallback(AdPolicy{}, engine::Service<engine::MainThreadQueue>::Get());
    return fallback;
}

}  // namespace ads
