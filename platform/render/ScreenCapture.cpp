/*
 * Picks the capture service in use and supplies the headless fallback that only logs.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace render {

ScreenCapture& ScreenCapture::Current() {
    // Static, so the returned reference outlives the call; it is built on the first call, even
    // when another service is installed.
    static HeadlessScreenCapture headless;
    return engine::Service<ScreenCapture>::GetOr(headless);
}

void HeadlessScreenCapture::Capture(const std::string& fileName, int upsize) {
    engine::Service<engine::Log>::Get().Write("Screen capture \"" + fileName + "\" at " + std::to_string(upsize) +
                                              "x requested; no screen in a headless run, nothing written");
}

}  // namespace render
