/*
 * Turns a sprite and a colour into one quad: a new sprite marks the graphic dirty, and
 * OnPopulateMesh refills the helper from the current rectangle, UV rectangle and colour.
 */
#include "engine/ui/UIImage.h"

#include "engine/ui/RectTransform.h"

#include <utility>

namespace Engine {

ENGINE_REGISTER_COMPONENT(UIImage);

void UIImage::SetSprite(std::shared_ptr<Sprite> value) {
    // Setting the sprite already held ends here, so nothing is marked dirty.
    if (sprite.Shared() == value) return;
    sprite = std::move(value);
    SetAllDirty();
}

std::shared_ptr<Texture2D> UIImage::MainTexture() const { return sprite ? sprite->Texture() : nullptr; }

void UIImage::OnPopulateMesh(VertexHelper& helper) {
    helper.Clear();
    const Rect r = GetRectTransform().GetRect();
    // Without a sprite the corners still get UVs from 0 to 1, while MainTexture gives null.
    const Rect uv = sprite ? sprite->UVRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const Color& c = GetColor();
    auto corner = [&c](float x, float y, float u, float v) { return UIVertex{{x, y, 0.0f}, c, {u, v}}; };
    helper.AddQuad(corner(r.x, r.y, uv.x, uv.y), corner(r.x, r.y + r.height, uv.x, uv.y + uv.height),
                   corner(r.x + r.width, r.y + r.height, uv.x + uv.width, uv.y + uv.height),
                   corner(r.x + r.width, r.y, uv.x + uv.width, uv.y));
}

}  // namespace Engine
