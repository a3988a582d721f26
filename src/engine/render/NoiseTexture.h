#pragma once
// The grain of the world as one tiling picture made at start: grass patches, asphalt grain and
// clouds read it with one filtered texture fetch a pixel instead of working out value noise
// (a dozen hashes) for every pixel, which on Mesa's software renderer is a large part of the
// frame. Its mip levels also keep far grain from shimmering.
//
// Channels (each 0..1, tiling every texture unit):
//   r  grass patches: broad blotches with finer tufts (8, 32 and 256 cells across)
//   g  fine grain alone (256 cells)
//   b  middle grain alone (32 cells)
//   a  clouds: 16, 32 and 64 cells
namespace hb::engine {

class NoiseTexture {
public:
    static constexpr int kSize = 512;

    NoiseTexture() = default;
    ~NoiseTexture();
    NoiseTexture(const NoiseTexture&) = delete;
    NoiseTexture& operator=(const NoiseTexture&) = delete;

    void create();
    void bind(int unit) const;

private:
    unsigned texture_ = 0;
};

}  // namespace hb::engine
