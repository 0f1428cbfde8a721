#pragma once
// Textures: 2D pictures of 8-bit RGBA pixels, rows from the bottom up.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Texture2D {
public:
    Texture2D(int width, int height, std::string_view name = {});

    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }
    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    // width * height * 4 bytes, row 0 at the bottom.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    void SetPixels(std::vector<uint8_t> rgba);
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    // Reads a PNG or JPEG file; none with an error line naming the file when it cannot.
    static std::shared_ptr<Texture2D> Load(const std::string& path);

private:
    uint64_t id;
    uint64_t version = 1;
    std::string name;
    int width;
    int height;
    std::vector<uint8_t> pixels;
};

}  // namespace Engine
