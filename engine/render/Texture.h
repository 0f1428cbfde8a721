#pragma once
// Textures: 2D pictures of 8-bit RGBA pixels, rows from the bottom up. As assets (type
// "Engine.Texture2D") they are PNG or JPEG files read as they are.

#include "engine/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Texture2D : public Asset {
public:
    static constexpr bool readsWholeFile = true;

    // A white picture of 1 x 1.
    Texture2D() : Texture2D(1, 1) {}
    Texture2D(int width, int height, std::string_view name = {});

    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }
    int Width() const { return width; }
    int Height() const { return height; }
    // width * height * 4 bytes, row 0 at the bottom.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    void SetPixels(std::vector<uint8_t> rgba);
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    // How the picture is sampled: with mipmaps (the default) or only at its own size, and
    // repeated past its edges (the default) or clamped to them (sprites, glyph atlases).
    bool Mipmaps() const { return mipmaps; }
    bool ClampEdges() const { return clampEdges; }
    void SetSampling(bool useMipmaps, bool clamp) {
        mipmaps = useMipmaps;
        clampEdges = clamp;
        ++version;
    }

    // Decodes PNG or JPEG bytes; false with error set when they are not a picture.
    bool Decode(const std::string& bytes, std::string& error);

    void ReadFile(const std::string& bytes, ReadContext& context) override;

private:
    uint64_t id;
    uint64_t version = 1;
    int width;
    int height;
    std::vector<uint8_t> pixels;
    bool mipmaps = true;
    bool clampEdges = false;
};

}  // namespace Engine
