/*
 * Packs 32-bit pixels into three bytes each, red first, dropping the top byte, and passes the
 * buffer to libpng's simplified writer in a single call.
 */
#include "platform/gdi/Png.h"

#include <png.h>

#include <vector>

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
        rgb.push_back(static_cast<uint8_t>(pixels[i] >> 16));
        rgb.push_back(static_cast<uint8_t>(pixels[i] >> 8));
        rgb.push_back(static_cast<uint8_t>(pixels[i]));
    }
    // The simplified writer reports failure by its result, without the long jumps of the classic one.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows follow one another without padding, which is
    // how the loop packed them.
    bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}
