#pragma once
// Turns the hand menu's canvas into a fixed screen panel when no headset is in use (on a
// phone), and switches itself off on a headset.
//
// Before its first frame:
//   1. with the XR display enabled and an XR device active: the information line "Running on
//      an Android VR device. Disabling HandUIManager.", the component disables itself; stop
//   2. without handUICanvas: the error "HandUI Canvas is not assigned in the Inspector."; stop
//   3. the canvas becomes a screen-space overlay without an event camera
//   4. without handUIRect: the error "HandUI RectTransform is not assigned in the
//      Inspector."; stop (the canvas stays switched)
//   5. the rectangle: size sizeInPixels, both anchors at anchorPosition (fractions of the
//      screen from the lower left), pivot in the middle, anchored position (0, 0), scale 1
// Nothing runs per frame.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Canvas;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace Engine

class HandUIManager : public Engine::Component {
public:
    Engine::Ref<Engine::Canvas> handUICanvas;
    Engine::Ref<Engine::RectTransform> handUIRect;
    Engine::Vector2 sizeInPixels{300.0f, 200.0f};
    Engine::Vector2 anchorPosition{0.5f, 0.1f};

    void Start() override;

    // Stored fields: handUICanvas, handUIRect, sizeInPixels, anchorPosition.
    static void Reflect(Engine::TypeBuilder<HandUIManager>& type);
};
