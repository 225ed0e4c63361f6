/*
 * Starts an opener program for a link and collects its exit status later, without waiting for it.
 * Open reaps the children of earlier calls, checks the link, spawns the program and keeps its
 * process id for the next reaping. No problem returned therefore means only that the program
 * started, not that the link opened.
 */
#include "app/desktop/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "app/desktop/WebLink.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

extern char** environ;

namespace desktop {

SystemUrlOpener::SystemUrlOpener(std::string program) : program_(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() { ReapFinished(); }

engine::Problem SystemUrlOpener::Open(const std::string& url) {
    ReapFinished();
    if (auto problem = WhyNotAWebLink(url)) {
        return problem;
    }
    std::string program = program_;
    std::string link = url;
    // The array must end in a null pointer and takes writable strings, hence the local copies.
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        return "cannot start " + program_ + " to open \"" + url + "\": " + std::strerror(error);
    }
    running_.push_back(child);
    engine::Service<engine::Log>::Get().Write("Opening \"" + url + "\" with " + program_);
    return std::nullopt;
}

void SystemUrlOpener::ReapFinished() {
    std::erase_if(running_, [this](pid_t child) {
        int status = 0;
        const pid_t reaped = waitpid(child, &status, WNOHANG);
        if (reaped == 0) return false;
        // A child ended by a signal has no exit status and is logged as -1. When waitpid itself
        // fails, the id is dropped without a log line.
        if (reaped == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            engine::Service<engine::Log>::Get().Write(program_ + " could not open a link (exit status " +
                                                      std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                                                      ")");
        }
        return true;
    });
}

}  // namespace desktop
