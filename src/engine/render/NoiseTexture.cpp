/*
 * Computes a tiling picture of value noise on the CPU and keeps it as one RGBA texture that
 * shaders read through a texture unit. Each octave wraps at its own number of cells, so the
 * weighted sums in the channels tile as well. create has to run with the GL context current before
 * bind is of use; until then bind attaches texture 0. The destructor needs the context too if the
 * texture was made.
 */
#include "engine/render/NoiseTexture.h"

#include <cmath>
#include <cstdint>
#include <vector>
#include <epoxy/gl.h>

namespace hb::engine {

namespace {

// The surface programs' former per-pixel hash, on a lattice that wraps every `cells`.
float hash12(float x, float y) {
    // Keeps no random state: the result depends on x and y alone and stays within 0..1.
    auto fract = [](float v) { return v - std::floor(v); };
    float qx = fract(x * 0.1031f), qy = fract(y * 0.1031f), qz = fract(x * 0.1031f);
    const float d = qx * (qy + 33.33f) + qy * (qz + 33.33f) + qz * (qx + 33.33f);
    qx += d;
    qy += d;
    qz += d;
    return fract((qx + qy) * qz);
}

// One octave of smooth value noise, `cells` lattice cells across the picture, wrapping.
std::vector<float> octave(int cells, float seed) {
    const int n = NoiseTexture::kSize;
    std::vector<float> lattice(static_cast<std::size_t>(cells * cells));
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x)
            lattice[static_cast<std::size_t>(y * cells + x)] =
                hash12(static_cast<float>(x) + seed, static_cast<float>(y) + seed * 1.7f);
    // Wraps the right and bottom neighbours round to the first column and row: with 8 cells, x = 8
    // reads cell 0. Indices must not be negative.
    auto at = [&](int x, int y) {
        return lattice[static_cast<std::size_t>(((y % cells) * cells) + (x % cells))];
    };
    std::vector<float> out(static_cast<std::size_t>(n * n));
    const float step = static_cast<float>(cells) / static_cast<float>(n);
    for (int py = 0; py < n; ++py) {
        // Samples sit at pixel centres. With 8 cells over 512 pixels a step is 1/64, so pixel 511
        // lies at about 7.99 and blends cell 7 with cell 8, which wraps to 0.
        const float fy = (static_cast<float>(py) + 0.5f) * step;
        const int iy = static_cast<int>(fy);
        float v = fy - static_cast<float>(iy);
        // Smoothstep makes the slope zero at the lattice points, so no creases show along cell
        // borders; 0.25 becomes about 0.156.
        v = v * v * (3 - 2 * v);
        for (int px = 0; px < n; ++px) {
            const float fx = (static_cast<float>(px) + 0.5f) * step;
            const int ix = static_cast<int>(fx);
            float u = fx - static_cast<float>(ix);
            u = u * u * (3 - 2 * u);
            const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * u;
            const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * u;
            out[static_cast<std::size_t>(py * n + px)] = top + (bottom - top) * v;
        }
    }
    return out;
}

std::uint8_t byte(float v) {
    // Adding a half rounds to the nearest byte instead of cutting off: 0.5 gives 128.
    return static_cast<std::uint8_t>(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f + 0.5f);
}

}  // namespace

NoiseTexture::~NoiseTexture() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void NoiseTexture::create() {
    if (texture_) return;
    const std::vector<float> broad = octave(8, 0), middle = octave(32, 11), fine = octave(256, 23);
    const std::vector<float> cloud16 = octave(16, 37), cloud64 = octave(64, 53);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(kSize * kSize * 4));
    for (std::size_t i = 0; i < broad.size(); ++i) {
        // The weights add up to 1 here and in the alpha channel, which keeps the sums within 0..1
        // without clipping.
        texels[i * 4 + 0] = byte(broad[i] * 0.55f + middle[i] * 0.3f + fine[i] * 0.15f);
        texels[i * 4 + 1] = byte(fine[i]);
        texels[i * 4 + 2] = byte(middle[i]);
        texels[i * 4 + 3] = byte(cloud16[i] * 0.5f + middle[i] * 0.3f + cloud64[i] * 0.2f);
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The minifying filter below reads mip levels, so the texture would be incomplete without
    // them; they are made from level 0 and must follow its upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    // One mip level a fetch: the software renderer pays twice for blending two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void NoiseTexture::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Unit 0 becomes active again, so that a later plain glBindTexture does not replace the noise
    // on its unit.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace hb::engine
