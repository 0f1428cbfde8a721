#pragma once
// A user-interface image: a graphic that shows a sprite tinted by its colour (or the
// colour alone when it has no sprite), with an optional material of its own (per
// instance: give each image its own copy to paint it alone).
//
// The sprite is stored as the path of its picture ("sprites/Knob.png"); the whole sprite
// is stretched over the element's rectangle.

#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace Engine {

class UIImage : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite.Shared(); }
    void SetSprite(std::shared_ptr<Sprite> value);

    std::shared_ptr<Texture2D> MainTexture() const override;

    static void Reflect(TypeBuilder<UIImage>& type) { type.Base<Graphic>().Field("sprite", &UIImage::sprite); }

protected:
    void OnPopulateMesh(VertexHelper& helper) override;

private:
    AssetRef<Sprite> sprite;
};

}  // namespace Engine
