#pragma once
// GLSL sources of the renderer's programs (GLSL 3.30 core).
#include <cstdint>
#include <string>
#include <vector>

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
// The tiling noise the surface and sky programs read (grass patches, asphalt grain, clouds):
// `size` x `size` RGBA texels, each channel a smooth value noise of its own over `cells`
// lattice cells a side, with lattice point i at texture coordinate i / cells; its right edge
// runs on into its left and its bottom into its top. Empty when either is below 1.
constexpr int kNoiseCells = 16, kNoiseSize = 128;
std::vector<std::uint8_t> noiseTexels(int size, int cells);
// The next mipmap level of a square tiling RGBA picture of even side `size`: each texel the mean
// of four. Empty when the picture is not `size` x `size` or its side is odd.
std::vector<std::uint8_t> halveTexels(const std::vector<std::uint8_t>& texels, int size);
// The sky gradient and sun disc behind everything.
extern const char* const kSkyVertex;
std::string skyFragment();

}  // namespace hb::engine::shaders
