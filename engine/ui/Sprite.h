#pragma once
// A sprite: a rectangle of pixels cut from a texture, drawn by user-interface images.
//
// As an asset (type "Engine.Sprite") a sprite is a PNG or JPEG file under the asset root
// ("sprites/Knob.png"), the whole picture, with a texture of its own that is sampled
// without repeating past its edges.

#include "engine/assets/Asset.h"
#include "engine/ui/Rect.h"

#include <memory>
#include <string>

namespace Engine {

class Texture2D;

class Sprite : public Asset {
public:
    static constexpr bool readsWholeFile = true;

    Sprite();
    // rect: the sprite's pixels in the texture (origin at the texture's lower left corner).
    Sprite(std::string spriteName, std::shared_ptr<Texture2D> sourceTexture, const Rect& textureRect);
    // The whole texture.
    Sprite(std::string spriteName, std::shared_ptr<Texture2D> sourceTexture);
    ~Sprite() override;

    // The texture the sprite is cut from (none for a sprite that failed to load).
    const std::shared_ptr<Texture2D>& Texture() const { return texture; }
    const Rect& TextureRect() const { return rect; }
    // The sprite's corners as texture coordinates (0..1), lower left and upper right.
    Rect UVRect() const;

    void ReadFile(const std::string& bytes, ReadContext& context) override;

private:
    std::shared_ptr<Texture2D> texture;
    Rect rect;
};

}  // namespace Engine
