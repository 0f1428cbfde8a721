#pragma once
// The transform of a user-interface element: a rectangle placed relative to its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta.
//
// Install it on a scene object with SceneObject::UseTransform<RectTransform>(); the user-
// interface components do so themselves on creation.
//
// The arithmetic, per axis (all values in the parent's local units):
//   parent rect      P = the parent's rect (a zero rect at the origin when the parent is a
//                        plain transform or there is no parent)
//   size             S = P.size * (anchorMax - anchorMin) + sizeDelta
//   anchor reference R = P.min + P.size * (anchorMin + (anchorMax - anchorMin) * pivot)
//   local position   localPosition.xy = R + anchoredPosition
//   own rect         min = -pivot * S, size = S (in the element's own local space, so the
//                        pivot sits at the local origin)
// The anchored position is read back from the local position, so code that moves the
// element through its local position moves its anchored position with it.
//
// Changing anchors, pivot or size delta keeps the element's anchored position and the
// anchored positions of every descendant element: children stay put relative to their
// anchors and stretch with their parent, as in a standard toolkit.
//
// Stored: anchorMin, anchorMax, pivot and sizeDelta; the anchored position is stored as the
// object's local position.

#include "engine/assets/Reflect.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Rect.h"

#include <array>

namespace Engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform();
    ~RectTransform() override;

    const Vector2& AnchorMin() const { return anchorMin; }
    void SetAnchorMin(const Vector2& value);
    const Vector2& AnchorMax() const { return anchorMax; }
    void SetAnchorMax(const Vector2& value);
    // Both anchors at once.
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& Pivot() const { return pivot; }
    void SetPivot(const Vector2& value);
    const Vector2& SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const Vector2& value);

    // The pivot's offset from the anchor reference point.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);

    // The element's rectangle in its own local space.
    Rect GetRect() const;
    // The size of that rectangle.
    Vector2 Size() const { return GetRect().Size(); }
    // Sets the size delta so that the rectangle gets this size with the current anchors.
    void SetSize(const Vector2& size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle of the parent element in the parent's local space; a zero rect when the
    // parent is not a rectangle transform or there is none.
    Rect ParentRect() const;
    // The four corners in world space: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners() const;

    static void Reflect(TypeBuilder<RectTransform>& type) {
        type.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("sizeDelta", &RectTransform::sizeDelta);
    }

private:
    Vector2 AnchorReference() const;
    // Applies a change of this element's layout values, keeping the anchored positions of
    // this element and of every descendant element.
    template <class F>
    void ChangeLayout(F&& change);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine
