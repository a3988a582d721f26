#pragma once
// Turns a recipe into samples. The same recipe always gives the same samples: noise comes from
// a seeded generator of our own, never from the library's random numbers.
#include <vector>

#include "engine/audio/Recipe.h"

namespace hb::engine::audio {

// round(length × frequency) samples, each in [-1, 1].
std::vector<float> synthesise(const Recipe& recipe);

}  // namespace hb::engine::audio
