/*
 * Encodes an RGBA picture as a PNG file with stb_image_write, whose implementation is compiled
 * into this source.
 */
#include "engine/render/Image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace Engine {

bool WritePng(const Image& image, const std::string& path, std::string& error) {
    // The byte count must match exactly, since the encoder reads height rows of width * 4 bytes: 2
    // by 3 pixels need 24.
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = "cannot write " + path + ": the picture is empty";
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace Engine
