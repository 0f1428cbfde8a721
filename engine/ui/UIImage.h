#pragma once
// A user-interface image: a graphic that shows a sprite tinted by its colour, with an
// optional material of its own (per instance: give each image its own copy to paint it
// alone).

#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine {

class Sprite;

class UIImage : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);

    // The sprite is not stored yet: sprites are not asset types.
    static void Reflect(TypeBuilder<UIImage>& type) { type.Base<Graphic>(); }

private:
    std::shared_ptr<Sprite> sprite;
};

}  // namespace Engine
