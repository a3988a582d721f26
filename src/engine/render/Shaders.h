#pragma once
// GLSL sources of the renderer's programs (GLSL 3.30 core).
#include <string>

namespace hb::engine::shaders {

// Lit surfaces: sun with shadow, sky and ground ambient, fog, ground and road patterns.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth only, from the sun's point of view.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The sky gradient and sun disc behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// The source with "#define DEFINE" added after its version line, for one variant of a program.
std::string withDefine(const char* source, const std::string& define);

}  // namespace hb::engine::shaders
