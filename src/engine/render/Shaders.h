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
// both with or without a base colour texture; the fragment program with or without the lamps'
// light. With `vertexLight` the sun and sky light are worked out per vertex (the pair must agree)
// and there are no lamps.
std::string surfaceVertex(bool skinned, bool textured, bool vertexLight = false);
std::string surfaceFragment(int pattern, bool textured, bool lamps = true, bool vertexLight = false);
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
// The sky gradient, sun and clouds behind everything: a grid of kSkyCellsX x kSkyCellsY cells
// over the screen (6 vertices a cell, from gl_VertexID), and a fragment program reading the
// cloud picture.
constexpr int kSkyCellsX = 24, kSkyCellsY = 16;
std::string skyVertex();
std::string skyFragment();
// The clouds' cover, `size` x `size` single-channel texels in 0..255 over one tile of the noise
// (kNoiseCells lattice cells a side), tiling like it. Empty when `size` is below 1.
std::vector<std::uint8_t> cloudTexels(int size);

}  // namespace hb::engine::shaders
