#pragma once
// Pointer events of user-interface elements. A component that implements one of these
// interfaces receives that event from the event system while it is enabled and active.

#include "engine/core/Math.h"

namespace Engine {

class SceneObject;

struct PointerEventData {
    Vector2 position{0.0f};   // screen pixels, origin at the lower left corner
    int pointerId = 0;        // -1 the left mouse button, 0 and up touches and controllers
    int clickCount = 1;
    SceneObject* target = nullptr;  // the object the pointer hit; set by the event system
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
