#pragma once
// Puts its canvas at a fixed local position and size at start.
//
// Before its first frame the component sets posX = -20, posY = -20, posZ = 30, width = 150
// and height = 200 (whatever the scene gave them), takes its object's rectangle transform
// (without one: an error line, and nothing more) and applies them. A later
// AdjustPositionAndSize applies whatever the fields hold then.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace Engine

class UICanvasPositionAndSizeAdjuster : public Engine::Component {
public:
    float posX = -45.0f;
    float posY = -25.0f;
    float posZ = 30.0f;
    float width = 150.0f;
    float height = 250.0f;

    // With the rectangle taken: local position (posX, posY, posZ), size (width, height), then
    // the information line "Canvas position and size adjusted."; without it nothing.
    void AdjustPositionAndSize();

    void Start() override;

    // Stored fields: posX, posY, posZ, width, height; scene-bound: AdjustPositionAndSize.
    static void Reflect(Engine::TypeBuilder<UICanvasPositionAndSizeAdjuster>& type);

private:
    Engine::Ref<Engine::RectTransform> canvasRect;
};
