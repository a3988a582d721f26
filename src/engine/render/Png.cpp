/*
 * Converts between Image and PNG files through libpng's simplified interface, in which a png_image
 * carries the size, the pixel format and any error text. That struct must be zeroed and given its
 * version before the first call. Colour survives a round trip, but alpha comes back as 255 because
 * writePng stores none.
 */
#include "engine/render/Png.h"

#include <cstdio>
#include <cstring>
#include <png.h>

namespace hb::engine {

bool writePng(const std::string& path, const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width * image.height * 4)) {
        error = "empty picture";
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // Drop alpha: the frame is opaque and viewers would otherwise show holes where it is not 1.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width * image.height) * 3);
    // i steps over four bytes and j over three: pixel 2 is read from bytes 8 to 10 and written to
    // 6 to 8.
    for (std::size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
        rgb[j] = image.rgba[i];
        rgb[j + 1] = image.rgba[i + 1];
        rgb[j + 2] = image.rgba[i + 2];
    }
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        error = png.message[0] ? png.message : "cannot write the file";
        return false;
    }
    return true;
}

bool readPng(const std::string& path, Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // The format has to be set before PNG_IMAGE_SIZE, which depends on it: 10 by 4 pixels then
    // need 160 bytes.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace hb::engine
