/*
 * Opens a link in a new browser tab and logs it, after the web link check has passed.
 */
#include "app/desktop/BrowserUrlOpener.h"

#include <emscripten.h>

#include "app/desktop/WebLink.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace desktop {

namespace {

EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

}  // namespace

engine::Problem BrowserUrlOpener::Open(const std::string& url) {
    // A refused link returns its reason here, before the browser or the log sees it.
    if (auto problem = WhyNotAWebLink(url)) {
        return problem;
    }
    OpenInNewTab(url.c_str());
    engine::Service<engine::Log>::Get().Write("Opening \"" + url + "\" in a new tab");
    return std::nullopt;
}

}  // namespace desktop
