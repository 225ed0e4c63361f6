#pragma once

#include "platform/ads/AdsSdk.h"
#include "platform/engine/Service.h"

namespace ads {

/// The process's advertising SDK: the installed one, else the offline ad network with its
/// default policy.
AdsSdk& Sdk();

/// Installs an SDK for its lifetime (the runtime's configured network, or a test's scripted double)
/// and puts the previous one back when it ends.
using ScopedSdk = engine::ScopedService<AdsSdk>;

}  // namespace ads
