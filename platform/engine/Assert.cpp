/*
 * Reports a broken assertion on stderr and ends the process.
 */
#include "platform/engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertionFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    // abort need not flush streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
