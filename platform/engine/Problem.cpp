/*
 * Prints a Problem, dereferencing it only once it tests as set.
 */
#include "platform/engine/Problem.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Problem& problem) {
    return out << (problem ? *problem : "no problem");
}

}  // namespace engine
