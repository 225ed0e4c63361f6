#pragma once

#include "platform/ads/AdsSdk.h"

namespace ads {

/// The process's advertising SDK: the one installed last, else the offline ad network with its
/// default policy.
AdsSdk& Sdk();

/// Installs an SDK for its lifetime (the runtime's configured network, or a test's scripted double)
/// and puts the previous one back when it ends.
class ScopedSdk {
public:
    explicit ScopedSdk(AdsSdk& sdk);
    ~ScopedSdk();
    ScopedSdk(const ScopedSdk&) = delete;
    ScopedSdk& operator=(const ScopedSdk&) = delete;

private:
    AdsSdk* previous_;
};

}  // namespace ads
