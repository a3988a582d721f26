/*
 * Draws all random values from one shared generator with a fixed starting seed.
 */
#include <random>

#include "platform/Random.h"

namespace hb {

namespace {
std::mt19937_64& engineRng() {
    static std::mt19937_64 rng(20261223);
    return rng;
}
}  // namespace

void Random::seed(std::uint64_t s) { engineRng().seed(s); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(engineRng());
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(engineRng());
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace hb
