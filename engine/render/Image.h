#pragma once
// Pictures read back from a render target, and writing them as PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct Image {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes (RGBA), row 0 at the top.
    std::vector<uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y counted from the top.
    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; }
};

// Writes the picture as a PNG file. On failure returns false and sets error to a text that
// names the file.
bool WritePng(const Image& image, const std::string& path, std::string& error);

}  // namespace Engine
