#include "platform/render/ScreenCapture.h"

#include "platform/engine/Services.h"

namespace render {

namespace {

ScreenCapture*& Installed() {
    static HeadlessScreenCapture headless;
    static ScreenCapture* current = &headless;
    return current;
}

}  // namespace

ScreenCapture& ScreenCapture::Current() { return *Installed(); }

void HeadlessScreenCapture::Capture(const std::string& fileName, int upsize) {
    engine::Services::DebugLog().Write("Screen capture \"" + fileName + "\" at " + std::to_string(upsize) +
                                       "x requested; no screen in a headless run, nothing written");
}

ScopedScreenCapture::ScopedScreenCapture(ScreenCapture& capture) : previous_(Installed()) { Installed() = &capture; }

ScopedScreenCapture::~ScopedScreenCapture() { Installed() = previous_; }

}  // namespace render
