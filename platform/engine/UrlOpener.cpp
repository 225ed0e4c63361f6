#include "platform/engine/UrlOpener.h"

#include "platform/engine/Services.h"

namespace engine {

UrlOpener& UrlOpener::Current() {
    static HeadlessUrlOpener headless;
    return InstalledOr<UrlOpener>(headless);
}

Problem HeadlessUrlOpener::Open(const std::string& url) {
    Services::DebugLog().Write("Opening \"" + url + "\" requested; nothing opens links in a headless run");
    return std::nullopt;
}

}  // namespace engine
