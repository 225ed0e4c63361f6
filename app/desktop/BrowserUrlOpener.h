#pragma once

#include <string>

#include "platform/engine/Problem.h"
#include "platform/engine/UrlOpener.h"

namespace desktop {

/// The browser's link opener: a new tab, opened with noopener so the page it shows cannot reach back
/// into the game's. Only plain web links (WhyNotAWebLink).
class BrowserUrlOpener final : public engine::UrlOpener {
public:
    engine::Problem Open(const std::string& url) override;
};

}  // namespace desktop
