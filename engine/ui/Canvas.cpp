#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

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

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const SceneObject* o = GetSceneObject().ParentObject(); o != nullptr; o = o->ParentObject()) {
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

void Canvas::FitScreen(const Vector2& screenSize) {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(screenSize);
    rect.SetLocalPosition({screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f});
    rect.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    rect.SetLocalScale(Vectors::one);
}

void Canvas::Awake() { GetSceneObject().UseTransform<RectTransform>(); }

}  // namespace Engine
