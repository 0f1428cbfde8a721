#include "engine/ui/UIRaycaster.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kParallel = 1e-9f;

bool HitsGraphic(const Graphic& graphic, const UIRay& ray, bool overlay, Vector3& point, float& distance) {
    const RectTransform& rect = graphic.GetRectTransform();
    const Matrix4x4 toLocal = rect.WorldToLocalMatrix();
    const Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1.0f));
    const Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0.0f));
    if (!(std::abs(d.z) > kParallel)) return false;
    if (!overlay && !(d.z > 0.0f)) return false;  // seen from behind
    const float t = -o.z / d.z;
    if (!overlay && !(t >= 0.0f)) return false;  // behind the ray's origin
    const Vector3 local = o + d * t;
    if (!rect.GetRect().Contains({local.x, local.y})) return false;
    point = rect.TransformPoint(local);
    distance = overlay ? 0.0f : glm::dot(point - ray.origin, ray.direction);
    return true;
}

// A disabled nested canvas between the object and its root canvas hides the object.
bool UnderDisabledCanvas(const SceneObject& object, const Canvas& root) {
    for (const SceneObject* o = &object; o != nullptr && o != &root.GetSceneObject(); o = o->ParentObject()) {
        for (const auto& component : o->Components()) {
            const auto* canvas = dynamic_cast<const Canvas*>(component.get());
            if (canvas != nullptr && !canvas->IsEnabled()) return true;
        }
    }
    return false;
}

bool Before(const UIRaycaster::Hit& a, const UIRaycaster::Hit& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.rootCanvas != b.rootCanvas) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (!a.overlay && a.canvasDistance != b.canvasDistance) return a.canvasDistance < b.canvasDistance;
        return a.canvasIndex > b.canvasIndex;
    }
    return a.depth > b.depth;
}

}  // namespace

UIRay UIRaycaster::OverlayRay(const Vector2& pixel) { return {{pixel.x, pixel.y, 0.0f}, {0.0f, 0.0f, 1.0f}}; }

UIRay UIRaycaster::ScreenPointToRay(const Camera& camera, const Vector2& pixel) {
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * camera.Aspect();
    const float ndcX = pixel.x / static_cast<float>(camera.PixelWidth()) * 2.0f - 1.0f;
    const float ndcY = pixel.y / static_cast<float>(camera.PixelHeight()) * 2.0f - 1.0f;
    const Transform& t = camera.GetTransform();
    const Vector3 direction = t.Rotation() * Vector3(ndcX * halfWidth, ndcY * halfHeight, 1.0f);
    return {t.Position(), glm::normalize(direction)};
}

bool UIRaycaster::IntersectPlane(const SceneObject& element, const UIRay& ray, Vector3& worldPoint) {
    const Transform& t = element.GetTransform();
    const Matrix4x4 toLocal = t.WorldToLocalMatrix();
    const Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1.0f));
    const Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0.0f));
    if (!(std::abs(d.z) > kParallel)) return false;
    worldPoint = t.TransformPoint(o + d * (-o.z / d.z));
    return std::isfinite(worldPoint.x) && std::isfinite(worldPoint.y) && std::isfinite(worldPoint.z);
}

void UIRaycaster::CollectCanvases(const World& world) {
    canvases.clear();
    world.ForEachActiveObject([this](SceneObject& object) {
        for (const auto& component : object.Components()) {
            auto* canvas = dynamic_cast<Canvas*>(component.get());
            if (canvas != nullptr && canvas->IsEnabled() && canvas->IsRootCanvas()) canvases.emplace_back(canvas);
        }
        return true;
    });
    mainCamera = Camera::Main();
}

void UIRaycaster::RaycastScreen(const Vector2& pixel, bool includeWorldSpace, std::vector<Hit>& out) {
    Raycast(Source::Screen, pixel, {}, includeWorldSpace, out);
}

void UIRaycaster::RaycastRay(const UIRay& ray, std::vector<Hit>& out) { Raycast(Source::Ray, {}, ray, true, out); }

void UIRaycaster::Raycast(Source source, const Vector2& pixel, const UIRay& controllerRay, bool includeWorldSpace,
                          std::vector<Hit>& out) {
    out.clear();
    for (size_t index = 0; index < canvases.size(); ++index) {
        Canvas* canvas = canvases[index].Get();
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) continue;
        Camera* camera = canvas->worldCamera.Get();
        const bool overlay = canvas->renderMode == RenderMode::ScreenSpaceOverlay ||
                             (canvas->renderMode == RenderMode::ScreenSpaceCamera && camera == nullptr);
        UIRay ray;
        if (source == Source::Ray) {
            if (canvas->renderMode != RenderMode::WorldSpace) continue;
            ray = controllerRay;
            camera = nullptr;
        } else if (overlay) {
            ray = OverlayRay(pixel);
            camera = nullptr;
        } else {
            if (canvas->renderMode == RenderMode::WorldSpace) {
                if (!includeWorldSpace) continue;
                if (camera == nullptr) camera = mainCamera.Get();
                if (camera == nullptr) continue;
            }
            ray = ScreenPointToRay(*camera, pixel);
        }
        CollectCanvas(*canvas, static_cast<int>(index), ray, overlay, camera, out);
    }
    std::stable_sort(out.begin(), out.end(), Before);
}

void UIRaycaster::CollectCanvas(Canvas& root, int canvasIndex, const UIRay& ray, bool overlay, Camera* camera,
                                std::vector<Hit>& out) {
    float canvasDistance = 0.0f;
    if (!overlay) {
        Vector3 point(0.0f);
        canvasDistance = IntersectPlane(root.GetSceneObject(), ray, point) ? glm::dot(point - ray.origin, ray.direction)
                                                                           : 0.0f;
    }
    // Pre-order over the active subtree, the draw order.
    std::vector<Graphic*> found = root.GetSceneObject().GetComponentsInChildren<Graphic>();
    int depth = 0;
    for (Graphic* graphic : found) {
        const int d = depth++;
        if (!graphic->IsActiveAndEnabled() || !graphic->raycastTarget) continue;
        const SceneObject& object = graphic->GetSceneObject();
        if (!CanvasGroup::EffectiveBlocksRaycasts(object) || UnderDisabledCanvas(object, root)) continue;
        Hit hit;
        if (!HitsGraphic(*graphic, ray, overlay, hit.worldPosition, hit.distance)) continue;
        hit.object = &graphic->GetSceneObject();
        hit.graphic = graphic;
        hit.rootCanvas = &root;
        hit.ray = ray;
        hit.overlay = overlay;
        hit.camera = camera;
        hit.sortingOrder = root.sortingOrder;
        hit.canvasIndex = canvasIndex;
        hit.canvasDistance = canvasDistance;
        hit.depth = d;
        out.push_back(hit);
    }
}

}  // namespace Engine
