#include "engine/ui/UIImage.h"

#include "engine/ui/Sprite.h"

#include <utility>

namespace Engine {

ENGINE_REGISTER_COMPONENT(UIImage);

void UIImage::SetSprite(std::shared_ptr<Sprite> value) {
    if (sprite == value) return;
    sprite = std::move(value);
    SetAllDirty();
}

}  // namespace Engine
