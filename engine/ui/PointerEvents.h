#pragma once
// Pointer events of user-interface elements. A component that implements one of these
// interfaces receives that event from the event system while it is enabled and active.
//
// Pointers: the mouse (id kMousePointerId), touches (their finger ids, 0 and up) and the
// rays of the two XR controllers (kLeftRayPointerId, kRightRayPointerId).

#include "engine/core/Math.h"

namespace Engine {

class SceneObject;

inline constexpr int kMousePointerId = -1;
inline constexpr int kLeftRayPointerId = -2;
inline constexpr int kRightRayPointerId = -3;

// A ray in world space. For screen-space overlay canvases the "world" is the canvas's own
// pixel space: such a ray runs along +Z through the pointer's pixel.
struct UIRay {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct PointerEventData {
    Vector2 position{0.0f};       // screen pixels, origin at the lower left corner (screen pointers)
    Vector2 pressPosition{0.0f};  // where the pointer went down
    int pointerId = 0;
    int clickCount = 1;
    SceneObject* target = nullptr;  // the object the pointer hit; set by the event system
    // The ray that found the target, in the space of the target's canvas, and where it met
    // the target's plane (both unset, zero, when the event came from code).
    UIRay ray;
    Vector3 worldPosition{0.0f};
    bool hasRay = false;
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

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// While a pointer that went down on the element is held, every frame in which it moves.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
