#pragma once

/// MICROWAVE_ASSERT(condition): a precondition the code after it relies on, where going on would corrupt
/// state (an element that must have been found, an entry that must be set). Checked in debug builds (the
/// dev and sanitizer presets): a broken one prints its condition, file and line and aborts. Builds with
/// NDEBUG (release, web, fuzz) compile the check out, so the condition must not have side effects.
#ifdef NDEBUG
#define MICROWAVE_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#else
#define MICROWAVE_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::engine::AssertionFailed(#condition, __FILE__, __LINE__))
#endif

namespace engine {

/// Prints the broken condition and where it is written, then aborts.
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);

}  // namespace engine
