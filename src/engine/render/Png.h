#pragma once
// Writes pictures as PNG files (screenshots).
#include <cstdint>
#include <string>
#include <vector>

namespace hb::engine {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first, 4 bytes a pixel

    // The pixel at (x, y) from the top-left as {r, g, b, a}.
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) * 4];
    }
};

// Saves as opaque RGB; false with `error` filled when the file cannot be written.
bool writePng(const std::string& path, const Image& image, std::string& error);
// Reads a PNG written by writePng (tests); false when unreadable.
bool readPng(const std::string& path, Image& image);

}  // namespace hb::engine
