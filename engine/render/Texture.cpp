/*
 * Holds RGBA pictures in memory, set by code or decoded from PNG or JPEG bytes. Each change raises
 * the version, by which a back end sees that its uploaded copy is out of date.
 */
#include "engine/render/Texture.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"
#include "engine/core/Log.h"

#include <stb_image.h>  // built in StbImage.cpp

#include <atomic>

namespace Engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

// Sizes below 1 become 1, so there is at least one pixel; 255 in each byte makes the start picture
// opaque white.
Texture2D::Texture2D(int w, int h, std::string_view textureName)
    : id(nextTextureId++), width(w > 0 ? w : 1), height(h > 0 ? h : 1) {
    SetName(std::string(textureName));
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
}

// The size is fixed here: a 2 x 2 picture takes exactly 16 bytes, and another length leaves
// picture and version untouched.
void Texture2D::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture '" + Name() + "': SetPixels needs " + std::to_string(width * height * 4) + " bytes, got " +
                   std::to_string(rgba.size()));
        return;
    }
    pixels = std::move(rgba);
    ++version;
}

void Texture2D::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    uint8_t* p = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
    ++version;
}

bool Texture2D::Decode(const std::string& bytes, std::string& error) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // Picture files give the top row first, while row 0 here is the bottom one.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    // Returning before any member changes keeps the old picture after a failed decode.
    if (data == nullptr) {
        error = std::string("not a PNG or JPEG picture: ") + stbi_failure_reason();
        return false;
    }
    width = w;
    height = h;
    pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    ++version;
    return true;
}

void Texture2D::ReadFile(const std::string& bytes, ReadContext& context) {
    std::string error;
    if (!Decode(bytes, error)) context.Error(error);
}

}  // namespace Engine

ENGINE_REGISTER_ASSET_TYPE(Engine::Texture2D);
