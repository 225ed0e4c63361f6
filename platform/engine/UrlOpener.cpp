#include "platform/engine/UrlOpener.h"

#include "platform/engine/Services.h"

namespace engine {

namespace {

UrlOpener*& Installed() {
    static HeadlessUrlOpener headless;
    static UrlOpener* current = &headless;
    return current;
}

}  // namespace

UrlOpener& UrlOpener::Current() { return *Installed(); }

std::optional<std::string> HeadlessUrlOpener::Open(const std::string& url) {
    Services::DebugLog().Write("Opening \"" + url + "\" requested; nothing opens links in a headless run");
    return std::nullopt;
}

ScopedUrlOpener::ScopedUrlOpener(UrlOpener& opener) : previous_(Installed()) { Installed() = &opener; }

ScopedUrlOpener::~ScopedUrlOpener() { Installed() = previous_; }

}  // namespace engine
