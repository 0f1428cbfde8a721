/*
 * Works in two stages: CollectCanvases flattens the live root canvases into one candidate list,
 * then Raycast intersects a ray with the candidates' planes and sorts the hits. Walk fills the
 * list in pre-order, so each root owns one unbroken range of it, and a root's slot in roots
 * doubles as its lookup index in the sort. The roots and candidates hold raw pointers, so the
 * canvases and graphics have to outlive the raycasts made from them; after objects are destroyed,
 * collect again before casting.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/render/Camera.h"
#include "engine/scene/PreOrder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Compared with a determinant that grows with the lengths of the plane's axes: a canvas scaled to
// 0.001 and met head-on by a unit ray gives about 1e-6, so the limit has to lie far below that.
constexpr float kParallel = 1e-12f;

// Where the ray meets the plane z = 0 of a space whose world matrix is m: the point's
// local x and y and the distance t along the ray. False when the ray runs parallel.
bool SolvePlane(const Matrix4x4& m, const UIRay& ray, float& x, float& y, float& t) {
    // Solves a * x + b * y - direction * t = origin - c by Cramer's rule, with a and b the plane's
    // axes and c its origin. With an identity matrix and a ray from (2, 3, -5) along +Z, det is -1
    // and the result is x = 2, y = 3, t = 5.
    const Vector3 a(m[0]);
    const Vector3 b(m[1]);
    const Vector3 c(m[3]);
    const Vector3 minusD = -ray.direction;
    const Vector3 r = ray.origin - c;
    const Vector3 bd = glm::cross(b, minusD);
    const float det = glm::dot(a, bd);
    // Written as a negated comparison so that a NaN determinant fails too.
    if (!(std::abs(det) > kParallel)) return false;
    x = glm::dot(r, bd) / det;
    y = glm::dot(a, glm::cross(r, minusD)) / det;
    t = glm::dot(a, glm::cross(b, r)) / det;
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(t);
}

// True when a lies above b. Distance counts only between different root canvases and is that of
// the canvas plane, not of the graphic, so the graphics of one canvas are not interleaved with
// those of another. Two hits with equal keys give false both ways, as the sort requires.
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

Camera* UIRaycaster::MainCamera() const { return mainCamera.Get(); }

// Starts at z = 0, so an overlay element at a negative z is met at a negative t; Raycast accepts
// that for overlays.
UIRay UIRaycaster::OverlayRay(const Vector2& pixel) { return {{pixel.x, pixel.y, 0.0f}, {0.0f, 0.0f, 1.0f}}; }

UIRay UIRaycaster::ScreenPointToRay(const Camera& camera, const Vector2& pixel) {
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * camera.Aspect();
    // Maps the pixel to -1 at the left edge and 1 at the right: pixel 150 of a width of 200 gives
    // 0.75 * 2 - 1 = 0.5.
    const float ndcX = pixel.x / static_cast<float>(camera.PixelWidth()) * 2.0f - 1.0f;
    const float ndcY = pixel.y / static_cast<float>(camera.PixelHeight()) * 2.0f - 1.0f;
    const Transform& t = camera.GetTransform();
    const Vector3 direction = t.Rotation() * Vector3(ndcX * halfWidth, ndcY * halfHeight, 1.0f);
    // Unit length makes t a world distance, so that the distances of different canvases can be
    // compared.
    return {t.Position(), glm::normalize(direction)};
}

// The sign of t is not tested here, so the point may lie behind the ray's origin. On false,
// worldPoint keeps its value.
bool UIRaycaster::IntersectPlane(const SceneObject& element, const UIRay& ray, Vector3& worldPoint) {
    float x = 0.0f;
    float y = 0.0f;
    float t = 0.0f;
    if (!SolvePlane(element.GetTransform().LocalToWorldMatrix(), ray, x, y, t)) return false;
    worldPoint = ray.origin + ray.direction * t;
    return true;
}

void UIRaycaster::CollectCanvases(const World& world) {
    mainCamera = Camera::Main();
    std::vector<Canvas*> found;
    bool changed = true;
    if (const CanvasSystem* system = world.FindSystem<CanvasSystem>()) {
        const std::vector<Canvas*>& registered = system->Canvases();
        // When the list is unchanged, found stays empty and the sorted canvases from an earlier
        // call are used again.
        changed = registered != seen;
        if (changed) {
            seen = registered;
            found = registered;
        }
    } else {
        // Forgetting the list makes a non-empty one from a later canvas system count as changed.
        seen.clear();
        world.ForEachActiveObject([&found](SceneObject& object) {
            for (const auto& component : object.Components()) {
                if (auto* canvas = dynamic_cast<Canvas*>(component.get())) found.push_back(canvas);
            }
            return true;
        });
    }
    if (changed) {
        PreOrderComparer less;
        std::stable_sort(found.begin(), found.end(), [&less](const Canvas* a, const Canvas* b) {
            return less(a->GetSceneObject(), b->GetSceneObject());
        });
        canvases.clear();
        for (Canvas* canvas : found) canvases.emplace_back(canvas);
    }

    roots.clear();
    candidates.clear();
    for (const Ref<Canvas>& ref : canvases) {
        Canvas* canvas = ref.Get();
        // Nested canvases are skipped because Walk reaches them from their root.
        if (canvas == nullptr || !canvas->IsActiveAndEnabled() || canvas->HasCanvasAbove()) {
            roots.emplace_back();  // keeps the lookup index
            continue;
        }
        RootCanvas root;
        root.canvas = canvas;
        root.mode = canvas->renderMode;
        root.camera = canvas->worldCamera.Get();
        const SceneObject& object = canvas->GetSceneObject();
        const Transform* parent = object.GetTransform().Parent();
        // Walk multiplies local matrices downward from here, one product per object, instead of
        // asking each transform for its world matrix.
        const Matrix4x4 parentWorld = parent != nullptr ? parent->LocalToWorldMatrix() : Matrix4x4(1.0f);
        root.world = parentWorld * object.GetTransform().LocalMatrix();
        root.first = candidates.size();
        // The groups above the root canvas count as well.
        const bool blocks = canvas->GroupsAbove().blocksRaycasts;
        // Restarts for each root, since depths are compared only within one root canvas.
        int depth = 0;
        Walk(object, parentWorld, blocks, true, depth);
        root.count = candidates.size() - root.first;
        roots.push_back(root);
    }
}

// The matrix and the blocking state pass down by value, while depth is shared by reference, so
// numbering runs on across siblings and subtrees.
void UIRaycaster::Walk(const SceneObject& object, const Matrix4x4& parentWorld, bool parentBlocks, bool isRoot,
                       int& depth) {
    if (!object.ActiveSelf()) return;
    bool own = true;
    bool ignoreParents = false;
    bool hasGraphics = false;
    for (const auto& component : object.Components()) {
        const Component* c = component.get();
        const UIKind kind = kinds.Of(*c);
        if (IsGraphicKind(kind)) {
            hasGraphics = true;
        } else if (kind == UIKind::Group) {
            const auto* group = static_cast<const CanvasGroup*>(c);
            // A disabled group neither stops raycasts nor cuts off the groups above.
            if (!group->IsEnabled()) continue;
            own = own && group->blocksRaycasts;
            ignoreParents = ignoreParents || group->ignoreParentGroups;
        } else if (kind == UIKind::Canvas && !isRoot) {
            if (!c->IsEnabled()) return;  // a disabled nested canvas hides its subtree
        }
    }
    // With ignoreParents set, a parent that does not block has no effect; an own group that does
    // not block wins in either case.
    const bool blocks = own && (ignoreParents || parentBlocks);
    const Matrix4x4 world = parentWorld * object.GetTransform().LocalMatrix();
    if (hasGraphics) {
        // Every graphic of the object, in the order of its components.
        const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform());
        // A second pass, because a group or a disabled canvas may come after a graphic in the
        // component list and must still affect it.
        for (const auto& component : object.Components()) {
            if (!IsGraphicKind(kinds.Of(*component))) continue;
            auto* graphic = static_cast<Graphic*>(component.get());
            // Counted before the filter, so graphics that cannot be hit take a number too: with
            // the middle one of three filtered out, the others keep 0 and 2.
            const int d = depth++;
            if (!blocks || rect == nullptr || !graphic->IsEnabled() || !graphic->raycastTarget) continue;
            candidates.push_back({graphic, const_cast<SceneObject*>(&object), world, rect->GetRect(), d});
        }
    }
    // Children come after the object's own graphics, so they get higher depths and sort above
    // them.
    for (size_t i = 0; i < object.ChildObjectCount(); ++i) Walk(object.ChildObject(i), world, blocks, false, depth);
}

void UIRaycaster::RaycastScreen(const Vector2& pixel, bool includeWorldSpace, std::vector<Hit>& out) {
    Raycast(Source::Screen, pixel, {}, includeWorldSpace, out);
}

void UIRaycaster::RaycastRay(const UIRay& ray, std::vector<Hit>& out) { Raycast(Source::Ray, {}, ray, true, out); }

void UIRaycaster::Raycast(Source source, const Vector2& pixel, const UIRay& controllerRay, bool includeWorldSpace,
                          std::vector<Hit>& out) {
    out.clear();
    for (size_t index = 0; index < roots.size(); ++index) {
        const RootCanvas& root = roots[index];
        if (root.canvas == nullptr || root.count == 0) continue;
        Camera* camera = root.camera;
        const bool overlay = root.mode == RenderMode::ScreenSpaceOverlay ||
                             (root.mode == RenderMode::ScreenSpaceCamera && camera == nullptr);
        UIRay ray;
        if (source == Source::Ray) {
            if (root.mode != RenderMode::WorldSpace) continue;
            ray = controllerRay;
            camera = nullptr;
        } else if (overlay) {
            ray = OverlayRay(pixel);
            camera = nullptr;
        } else {
            if (root.mode == RenderMode::WorldSpace) {
                if (!includeWorldSpace) continue;
                if (camera == nullptr) camera = mainCamera.Get();
                if (camera == nullptr) continue;
            }
            // The camera is set here: a camera canvas without one counted as an overlay above, and
            // a world canvas without one was skipped.
            ray = ScreenPointToRay(*camera, pixel);
        }
        // Stays 0 for overlays and when the ray runs parallel to the root's plane.
        float canvasDistance = 0.0f;
        if (!overlay) {
            float x = 0.0f;
            float y = 0.0f;
            float t = 0.0f;
            if (SolvePlane(root.world, ray, x, y, t)) canvasDistance = t;
        }
        for (size_t i = root.first; i < root.first + root.count; ++i) {
            const Candidate& c = candidates[i];
            float x = 0.0f;
            float y = 0.0f;
            float t = 0.0f;
            if (!SolvePlane(c.world, ray, x, y, t)) continue;
            if (!overlay) {
                if (!(t >= 0.0f)) continue;  // behind the ray's origin
                // The cross product of the x and y axes is the plane's +Z side. An unrotated
                // canvas is hit by a ray along +Z (dot product 1) and passed over by one along -Z
                // (-1).
                const Vector3 facing = glm::cross(Vector3(c.world[0]), Vector3(c.world[1]));
                if (!(glm::dot(ray.direction, facing) > 0.0f)) continue;  // seen from behind
            }
            // x and y are in the element's local units, so the test holds under rotation and
            // scale.
            if (!c.rect.Contains({x, y})) continue;
            Hit hit;
            hit.object = c.object;
            hit.graphic = c.graphic;
            hit.rootCanvas = root.canvas;
            hit.ray = ray;
            hit.worldPosition = ray.origin + ray.direction * t;
            hit.distance = overlay ? 0.0f : t;
            hit.overlay = overlay;
            hit.camera = camera;
            hit.sortingOrder = root.canvas->sortingOrder;
            hit.canvasIndex = static_cast<int>(index);
            hit.canvasDistance = canvasDistance;
            hit.depth = c.depth;
            out.push_back(hit);
        }
    }
    std::stable_sort(out.begin(), out.end(), Before);
}

}  // namespace Engine
