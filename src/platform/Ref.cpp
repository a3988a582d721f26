#include "platform/Ref.h"

#include <fmt/format.h>

namespace hb {

void throwMissing(const char* what) {
    throw MissingReference(fmt::format("the reference to a {} is empty (not set, or destroyed)", what));
}

void throwIndex(std::size_t index, std::size_t size) {
    if (index == static_cast<std::size_t>(-1))
        throw MissingReference(fmt::format("a negative index is outside an array of {}", size));
    throw MissingReference(fmt::format("index {} is outside an array of {}", index, size));
}

}  // namespace hb
