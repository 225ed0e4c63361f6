/*
 * Builds the messages for badly authored fields, where an empty result means the value passed.
 */
#include "game/effects/EffectChecks.h"

namespace game::checks {

engine::Problem Positive(float value, std::string_view field) {
    if (!(value > 0.0f)) {  // also catches NaN
        return "field \"" + std::string(field) + "\": must be greater than 0, got " + std::to_string(value);
    }
    return std::nullopt;
}

engine::Problem NotBelow(float upper, std::string_view upperField, float lower, std::string_view lowerField) {
    // Equal ends pass, and the negated test makes NaN on either side fail.
    if (!(lower <= upper)) {
        return "field \"" + std::string(upperField) + "\": must not be below \"" + std::string(lowerField) + "\" (" +
               std::to_string(lower) + "), got " + std::to_string(upper);
    }
    return std::nullopt;
}

// The caller has computed every entry before this runs, so a later check must not rely on an
// earlier one passing. List order decides which problem is reported.
engine::Problem First(std::initializer_list<engine::Problem> problems) {
    for (const auto& problem : problems) {
        if (problem) {
            return problem;
        }
    }
    return std::nullopt;
}

engine::Problem MissingOnObject(std::string_view typeName) {
    return "its own object has no " + std::string(typeName) + ", which this component works on";
}

}  // namespace game::checks
