#pragma once

#include <string>

#include "platform/engine/Service.h"

namespace render {

/// Saves what the screen shows. The desktop front end writes image files; a headless run has no
/// screen, so its default only logs the request. Components reach the one in use through Current().
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    /// Captures the screen at upsize times its resolution into fileName, in the folder where the
    /// front end keeps captures.
    virtual void Capture(const std::string& fileName, int upsize) = 0;

    /// The largest upsize: the picture is drawn whole in memory, upsize squared times the screen.
    static constexpr int kMaxUpsize = 16;

    /// The capture service in use: the headless one unless a front end or a test installed another.
    static ScreenCapture& Current();
};

/// Logs each request to the debug log and writes nothing.
class HeadlessScreenCapture final : public ScreenCapture {
public:
    void Capture(const std::string& fileName, int upsize) override;
};

/// Installs a capture service for its lifetime, then puts the previous one back.
using ScopedScreenCapture = engine::ScopedService<ScreenCapture>;

}  // namespace render
