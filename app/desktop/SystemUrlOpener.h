#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/engine/Problem.h"
#include "platform/engine/UrlOpener.h"

namespace desktop {

/// The desktop's link opener: hands web links to the system's opener program (`xdg-open`), started
/// directly without a shell, so the link is one argument and never read as a command. Only plain web
/// links (WhyNotAWebLink).
class SystemUrlOpener final : public engine::UrlOpener {
public:
    explicit SystemUrlOpener(std::string program = "xdg-open");
    /// Reaps the openers that have finished; one still running is left to the system.
    ~SystemUrlOpener() override;
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

    engine::Problem Open(const std::string& url) override;

private:
    /// Collects finished openers without waiting; one that failed is logged.
    void ReapFinished();

    std::string program_;
    std::vector<pid_t> running_;
};

}  // namespace desktop
