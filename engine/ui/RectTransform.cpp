/*
 * Derives an element's rectangle and position from its parent's rectangle, the anchors, the pivot
 * and the size delta. Rectangles are computed on demand by walking up through the parents, so none
 * is cached. The position is held only as the local position, and the anchored position is the
 * difference from a computed reference point. Setters of layout values therefore go through one
 * helper that saves and restores the anchored positions.
 */
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>

namespace Engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

namespace {

struct Saved {
    RectTransform* element;
    Vector2 anchoredPosition;
};

// Pre-order: parents before children, so that each restored child sees its parent's new rect.
void Collect(RectTransform& element, std::vector<Saved>& out) {
    out.push_back({&element, element.AnchoredPosition()});
    for (Transform* child : element.Children()) {
        // A plain transform ends the descent: elements below it see a zero parent rect, so this
        // change cannot move their reference point.
        if (auto* rect = dynamic_cast<RectTransform*>(child)) Collect(*rect, out);
    }
}

}  // namespace

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

template <class F>
void RectTransform::ChangeLayout(F&& change) {
    // The positions must be read before the change, because they are computed from the values it
    // replaces. With a parent rect from -100 to 100 and an anchored x of 10, moving both x anchors
    // from 0.5 to 0 takes the local x from 10 to -90.
    std::vector<Saved> saved;
    Collect(*this, saved);
    std::forward<F>(change)();
    for (const Saved& s : saved) s.element->SetAnchoredPosition(s.anchoredPosition);
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    ChangeLayout([&] { anchorMin = value; });
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    ChangeLayout([&] { anchorMax = value; });
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    ChangeLayout([&] {
        anchorMin = min;
        anchorMax = max;
    });
}

void RectTransform::SetPivot(const Vector2& value) {
    ChangeLayout([&] { pivot = value; });
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    ChangeLayout([&] { sizeDelta = value; });
}

Rect RectTransform::ParentRect() const {
    if (const auto* parentRect = dynamic_cast<const RectTransform*>(Parent())) return parentRect->GetRect();
    return {};
}

Vector2 RectTransform::AnchorReference() const {
    Rect parentRect = ParentRect();
    Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentRect.Min() + parentRect.Size() * anchor;
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3& local = LocalPosition();
    return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    Vector2 xy = AnchorReference() + value;
    SetLocalPosition({xy.x, xy.y, LocalPosition().z});
}

Rect RectTransform::GetRect() const {
    Vector2 size = ParentRect().Size() * (anchorMax - anchorMin) + sizeDelta;
    Vector2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

void RectTransform::SetSize(const Vector2& size) {
    // Solves the size formula of GetRect for the size delta: with a parent 200 wide and anchors 0
    // to 1, a width of 150 stores -50.
    SetSizeDelta(size - ParentRect().Size() * (anchorMax - anchorMin));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 target = Size();
    target[static_cast<int>(axis)] = size;
    SetSize(target);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Rect r = GetRect();
    return {TransformPoint({r.x, r.y, 0.0f}), TransformPoint({r.x, r.y + r.height, 0.0f}),
            TransformPoint({r.x + r.width, r.y + r.height, 0.0f}), TransformPoint({r.x + r.width, r.y, 0.0f})};
}

}  // namespace Engine
