#pragma once

#include <string>

#include "platform/engine/Problem.h"
#include "platform/engine/Service.h"

namespace engine {

/// Opens a link in whatever the system opens such links with. The desktop front end asks the
/// system; a headless run has nothing to open it in, so its default only logs the request.
/// Components reach the one in use through Current().
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// Empty when the request was handed on, else what stopped it; callers may then try another link.
    virtual Problem Open(const std::string& url) = 0;

    /// The opener in use: the headless one unless a front end or a test installed another.
    static UrlOpener& Current();
};

/// Logs each request to the debug log and opens nothing.
class HeadlessUrlOpener final : public UrlOpener {
public:
    Problem Open(const std::string& url) override;
};

/// Installs an opener for its lifetime, then puts the previous one back.
using ScopedUrlOpener = ScopedService<UrlOpener>;

}  // namespace engine
