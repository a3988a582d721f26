#pragma once
// The game's random source; seedable so that headless runs repeat exactly.
#include <cstdint>

namespace hb::Random {

void seed(std::uint64_t s);
// [min, max) for integers, [min, max] for floats.
int range(int min, int max);
float range(float min, float max);
float value();  // [0, 1]

}  // namespace hb::Random
