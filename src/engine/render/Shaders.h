#pragma once
// GLSL sources of the renderer's programs (GLSL 3.30 core).
#include <string>

namespace hb::engine::shaders {

// Lit surfaces: sun with shadow, sky and ground ambient, fog; the fragment program in one
// variant per pattern (0 plain, 1 ground grid, 2 road).
extern const char* const kSurfaceVertex;
std::string surfaceFragment(int pattern);
// Depth only, from the sun's point of view.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The sky gradient and sun disc behind everything.
extern const char* const kSkyVertex;
std::string skyFragment();

}  // namespace hb::engine::shaders
