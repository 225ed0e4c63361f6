/*
 * Turns an empty reference into a message naming its field; nullopt means the reference is set.
 */
#include "platform/engine/FieldChecks.h"

namespace engine::checks {

Problem RequireObject(const RefBase& reference, std::string_view field) {
    if (reference.GetTrackable() == nullptr) {
        return "field \"" + std::string(field) + "\": must name an object";
    }
    return std::nullopt;
}

}  // namespace engine::checks
