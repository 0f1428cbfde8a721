/*
 * Places a canvas in the world and answers where it stands in the hierarchy. Enabling registers it
 * with the current CanvasSystem and disabling takes it out; that system calls Fit while preparing
 * a frame for canvases laid out to the screen. IsRootCanvas and RootCanvas search upward on every
 * call, while HasCanvasAbove and GroupsAbove keep their results until the hierarchy version moves.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

RectTransform& Canvas::GetRectTransform() const { return GetSceneObject().UseTransform<RectTransform>(); }

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = GetSceneObject().ParentObject();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

bool Canvas::HasCanvasAbove() const {
    const uint64_t version = GetSceneObject().GetWorld().HierarchyVersion();
    if (version != aboveVersion) {
        aboveVersion = version;
        canvasAbove = false;
        // Disabled canvases count too, as only the component's type is tested; the drawing walk
        // from the root decides what a disabled nested canvas hides.
        for (const SceneObject* o = GetSceneObject().ParentObject(); o != nullptr && !canvasAbove; o = o->ParentObject()) {
            for (const auto& component : o->Components()) {
                if (dynamic_cast<const Canvas*>(component.get()) != nullptr) {
                    canvasAbove = true;
                    break;
                }
            }
        }
    }
    return canvasAbove;
}

CanvasGroupChain::Values Canvas::GroupsAbove() const {
    const SceneObject* parent = GetSceneObject().ParentObject();
    return parent != nullptr ? groupsAbove.Of(*parent) : CanvasGroupChain::Values{};
}

Canvas* Canvas::RootCanvas() const {
    // The loop has no early exit: the last canvas met on the way to the top wins.
    Canvas* root = const_cast<Canvas*>(this);
    for (const SceneObject* o = GetSceneObject().ParentObject(); o != nullptr; o = o->ParentObject()) {
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

Camera* Canvas::EventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* camera = worldCamera.Get()) return camera;
    return renderMode == RenderMode::WorldSpace ? Camera::Main() : nullptr;
}

void Canvas::FitScreen(const Vector2& screenSize, float factor) {
    if (renderMode == RenderMode::ScreenSpaceOverlay) Fit(screenSize, factor);
}

// At 1920 by 1080 pixels and factor 2 the size becomes 960 by 540 units, centred at (960, 540)
// with a world scale of 2.
void Canvas::Fit(const Vector2& screenSize, float factor) {
    // Written as a negation so that NaN falls back to 1 as well, not just zero and negative
    // factors.
    if (!(factor > 0.0f)) factor = 1.0f;
    scaleFactor = factor;
    RectTransform& rect = GetRectTransform();
    // The layout values only when they differ: changing them walks the subtree.
    const Vector2 size = screenSize / factor;
    if (rect.AnchorMin() != Vector2(0.0f) || rect.AnchorMax() != Vector2(0.0f)) rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    if (rect.Pivot() != Vector2(0.5f)) rect.SetPivot({0.5f, 0.5f});
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
    // The pose in the world, whatever the parents are.
    rect.SetPosition({screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f});
    rect.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    const Transform* parent = rect.Parent();
    // The local scale is relative to the parent, so the parent's world scale is divided out:
    // factor 2 under a parent scaled by 4 gives 0.5. An axis the parent flattens to about zero
    // keeps the plain factor.
    Vector3 scale(factor);
    if (parent != nullptr) {
        const Vector3 parentScale = parent->LossyScale();
        for (int i = 0; i < 3; ++i) {
            if (std::abs(parentScale[i]) > 1e-20f) scale[i] /= parentScale[i];
        }
    }
    rect.SetLocalScale(scale);
}

void Canvas::Awake() { GetSceneObject().UseTransform<RectTransform>(); }

void Canvas::OnEnable() {
    if (CanvasSystem* system = CanvasSystem::Current()) system->Register(*this);
}

void Canvas::OnDisable() {
    if (CanvasSystem* system = CanvasSystem::Current()) system->Unregister(*this);
}

}  // namespace Engine
