#pragma once
// GLSL sources of the renderer's programs (GLSL 3.30 core).
#include <string>

namespace hb::engine::shaders {

// The bone matrices a skinned program holds.
constexpr int kBones = 24;

// Lit surfaces: sun with shadow, sky and ground ambient, fog, glow; the vertex program plain or
// skinned, the fragment program in one variant per pattern (0 plain, 1 ground grid, 2 road),
// both with or without a base colour texture.
std::string surfaceVertex(bool skinned, bool textured);
std::string surfaceFragment(int pattern, bool textured);
// Depth only, from the sun's point of view.
std::string shadowVertex(bool skinned);
extern const char* const kShadowFragment;
// The sky gradient and sun disc behind everything.
extern const char* const kSkyVertex;
std::string skyFragment();

}  // namespace hb::engine::shaders
