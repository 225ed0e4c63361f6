/*
 * Supplies the built-in services that answer while none is installed. Each is a function-local
 * static, set up by the first Get that reaches it and shared by all later callers.
 */
#include "platform/engine/Service.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Random.h"

namespace engine {

Log& ServiceDefault<Log>::Get() {
    static Log log;
    return log;
}

RandomSource& ServiceDefault<RandomSource>::Get() {
    static SeededRandom random;
    return random;
}

const Clock& ServiceDefault<const Clock>::Get() {
    static const SystemClock clock{};
    return clock;
}

MainThreadQueue& ServiceDefault<MainThreadQueue>::Get() {
    static MainThreadQueue queue;
    return queue;
}

}  // namespace engine
