#include "platform/ads/Sdk.h"

#include <stdexcept>

namespace ads {

namespace {

AdsSdk*& Installed() {
    static AdsSdk* installed = nullptr;
    return installed;
}

}  // namespace

AdsSdk& Sdk() {
    if (Installed() == nullptr) throw std::logic_error("no advertising SDK installed");
    return *Installed();
}

ScopedSdk::ScopedSdk(AdsSdk& sdk) : previous_(Installed()) { Installed() = &sdk; }

ScopedSdk::~ScopedSdk() { Installed() = previous_; }

}  // namespace ads
