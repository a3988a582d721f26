/*
 * Raises MissingReference for empty handles and bad array indices; the typed overload looks up the
 * registered name and hands it to the text one.
 */
#include "platform/Ref.h"

#include <typeindex>

#include <fmt/format.h>

#include "platform/Describe.h"

namespace hb {

void throwMissing(const char* what) {
    throw MissingReference(fmt::format("the reference to a {} is empty (not set, or destroyed)", what));
}

void throwMissing(const std::type_info& type) {
    throwMissing(Registry::nameOf(std::type_index(type)).c_str());
}

void throwIndex(std::size_t index, std::size_t size) {
    // Array's signed operator[] passes this value for every negative index.
    if (index == static_cast<std::size_t>(-1))
        throw MissingReference(fmt::format("a negative index is outside an array of {}", size));
    throw MissingReference(fmt::format("index {} is outside an array of {}", index, size));
}

}  // namespace hb
