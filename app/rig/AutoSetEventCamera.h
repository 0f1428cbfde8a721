#pragma once
// Before the first frame: when its object carries a canvas, the canvas's camera (the one
// that draws it and whose view its pointer events come through) becomes the scene's main
// camera (none when the scene has none).

#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

class AutoSetEventCamera : public Engine::Component {
public:
    void Start() override;

    static void Reflect(Engine::TypeBuilder<AutoSetEventCamera>& type);
};
