/*
 * Ties a shared texture to the pixel rectangle drawn from it, set by a constructor or by decoding
 * an image file. Texture coordinates are worked out from both on request.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"
#include "engine/render/Texture.h"

#include <utility>

namespace Engine {

Sprite::Sprite() = default;

Sprite::Sprite(std::string spriteName, std::shared_ptr<Texture2D> sourceTexture, const Rect& textureRect)
    : texture(std::move(sourceTexture)), rect(textureRect) {
    SetName(std::move(spriteName));
}

Sprite::Sprite(std::string spriteName, std::shared_ptr<Texture2D> sourceTexture) : texture(std::move(sourceTexture)) {
    SetName(std::move(spriteName));
    // Tests the member, since the parameter has been moved from; without a texture the rect stays
    // zero.
    if (texture) rect = {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

Sprite::~Sprite() = default;

Rect Sprite::UVRect() const {
    if (!texture) return {0.0f, 0.0f, 1.0f, 1.0f};
    const auto w = static_cast<float>(texture->Width());
    const auto h = static_cast<float>(texture->Height());
    // The last two values are a width and height: 32x32 pixels at (64, 0) in a 128x128 texture
    // give {0.5, 0, 0.25, 0.25}.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

void Sprite::ReadFile(const std::string& bytes, ReadContext& context) {
    auto picture = std::make_shared<Texture2D>(1, 1, Name());
    std::string error;
    // Decoding into a local picture leaves the current texture and rect untouched on failure.
    if (!picture->Decode(bytes, error)) return context.Error(error);
    picture->SetSampling(true, true);
    texture = std::move(picture);
    rect = {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

}  // namespace Engine

ENGINE_REGISTER_ASSET_TYPE(Engine::Sprite);
