#pragma once
// A running 64-bit FNV-1a hash of what a still item's drawing depends on: the shadow layer and the
// merged scenery both tell a settled item from one that moved or changed by it.
#include <cstddef>
#include <cstdint>

namespace hb::engine {

constexpr std::uint64_t kSignatureSeed = 14695981039346656037ull;

inline void mixSignature(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
}

}  // namespace hb::engine
