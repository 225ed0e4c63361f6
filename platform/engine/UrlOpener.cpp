/*
 * Falls back to an opener that just logs the link while no other is installed; it returns no
 * problem, so callers see success.
 */
#include "platform/engine/UrlOpener.h"

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace engine {

UrlOpener& UrlOpener::Current() {
    static HeadlessUrlOpener headless;
    return Service<UrlOpener>::GetOr(headless);
}

Problem HeadlessUrlOpener::Open(const std::string& url) {
    Service<Log>::Get().Write("Opening \"" + url + "\" requested; nothing opens links in a headless run");
    return std::nullopt;
}

}  // namespace engine
