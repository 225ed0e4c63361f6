/*
 * Picks the capture service in use; the headless fallback is a function-local static, built on the
 * first call to Current and kept until the program exits.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/engine/Services.h"

namespace render {

ScreenCapture& ScreenCapture::Current() {
    static HeadlessScreenCapture headless;
    return engine::InstalledOr<ScreenCapture>(headless);
}

void HeadlessScreenCapture::Capture(const std::string& fileName, int upsize) {
    engine::Services::DebugLog().Write("Screen capture \"" + fileName + "\" at " + std::to_string(upsize) +
                                       "x requested; no screen in a headless run, nothing written");
}

}  // namespace render
