#pragma once
// A sprite: a rectangle of pixels cut from a texture, drawn by user-interface images.

#include "engine/ui/Rect.h"

#include <memory>
#include <string>
#include <utility>

namespace Engine {

class Texture2D;

class Sprite {
public:
    // rect: the sprite's pixels in the texture (origin at the texture's lower left corner).
    Sprite(std::string spriteName, std::shared_ptr<Texture2D> sourceTexture, const Rect& textureRect)
        : name(std::move(spriteName)), texture(std::move(sourceTexture)), rect(textureRect) {}

    const std::string& Name() const { return name; }
    // The texture the sprite is cut from.
    const std::shared_ptr<Texture2D>& Texture() const { return texture; }
    const Rect& TextureRect() const { return rect; }

private:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
};

}  // namespace Engine
