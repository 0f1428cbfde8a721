/*
 * Turns the registered canvases into draw items once per frame and hands them to the renderer.
 * PrepareFrame places each root canvas, walks its subtree with Visit and Draw, and records the
 * resulting run of items as a batch. AddCameraItems and DrawOverlay then only copy those runs, so
 * they need PrepareFrame to have run first. The members layer and pixelsPerUnit carry the current
 * canvas's settings into the walk and must be set before it starts.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/scene/PreOrder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kOverlayDepth = 10000.0f;  // overlay elements may stand this far before or behind the screen

// Divides per axis and leaves a component as it is where the divisor is about zero, so a flattened
// parent yields no infinite scale.
Vector3 SafeDivide(const Vector3& value, const Vector3& by) {
    auto one = [](float v, float d) { return std::abs(d) > 1e-20f ? v / d : v; };
    return {one(value.x, by.x), one(value.y, by.y), one(value.z, by.z)};
}

float FactorOf(const Canvas& canvas, const Vector2& screen) {
    const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->IsEnabled() ? scaler->ScaleFor(screen) : 1.0f;
}

}  // namespace

// The mix is done on logarithms so that doubling and halving weigh the same. For a 2560 by 720
// screen, reference 1280 by 720 and match 0.5, the logs are 1 and 0, their mix 0.5, and the factor
// 2 ^ 0.5, about 1.41.
float CanvasScaler::ScaleFor(const Vector2& screenSize) const {
    float factor = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenSize.x > 0.0f && screenSize.y > 0.0f) {
            const float logWidth = std::log2(screenSize.x / referenceResolution.x);
            const float logHeight = std::log2(screenSize.y / referenceResolution.y);
            const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            factor = std::exp2(logWidth + (logHeight - logWidth) * match);
        } else {
            factor = 1.0f;
        }
    }
    // Also catches NaN and infinity, so callers can divide by the result.
    return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}

ENGINE_REGISTER_COMPONENT(CanvasScaler);

CanvasSystem::CanvasSystem(World& owner, RenderSystem& renderSystem)
    : world(owner),
      render(renderSystem),
      uiColorId(Shader::PropertyToID("_UIColor")),
      mainTexId(Shader::PropertyToID("_MainTex")) {
    // Without this shader the default material stays null, and Draw skips every graphic that
    // brings no material of its own.
    if (auto shader = Shader::Find("UI")) defaultMaterial = std::make_shared<Material>(std::move(shader), "UI");
    world.AddSystem(this);
    render.AddPass(*this);
    // Canvases enabled before this system existed found no system to register with in OnEnable, so
    // they are picked up here.
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->IsActiveAndEnabled()) Register(*canvas);
    }
}

CanvasSystem::~CanvasSystem() {
    render.RemovePass(*this);
    world.RemoveSystem(this);
}

// Null without a current world or without a system in it; a canvas enabled or disabled then simply
// skips registration.
CanvasSystem* CanvasSystem::Current() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().FindSystem<CanvasSystem>();
}

void CanvasSystem::Register(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) != canvases.end()) return;
    canvases.push_back(&canvas);
    orderDirty = true;
}

void CanvasSystem::Unregister(Canvas& canvas) {
    // Removing an entry keeps the order of the rest, so no new sort is needed.
    canvases.erase(std::remove(canvases.begin(), canvases.end(), &canvas), canvases.end());
}

void CanvasSystem::PlaceBeforeCamera(Canvas& canvas, const Camera& camera, const Vector2& screen, float factor) {
    canvas.Fit(screen, factor);
    RectTransform& rect = canvas.GetRectTransform();
    const Transform& eye = camera.GetTransform();
    const float distance = canvas.planeDistance;
    const float worldHeight = 2.0f * distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float unitSize = worldHeight / screen.y * factor;  // scene units per canvas unit
    const Quaternion rotation = eye.Rotation();
    rect.SetPosition(eye.Position() + rotation * Vector3(0.0f, 0.0f, distance));
    rect.SetRotation(rotation);
    const Transform* parent = rect.Parent();
    rect.SetLocalScale(SafeDivide(Vector3(unitSize), parent != nullptr ? parent->LossyScale() : Vector3(1.0f)));
}

void CanvasSystem::PrepareFrame(int width, int height) {
    items.clear();
    batches.clear();
    graphicsDrawn = 0;
    meshesBuilt = 0;
    if (orderDirty) {
        // Hierarchy order here settles ties later, because the sort by sortingOrder at the end is
        // stable.
        PreOrderComparer less;
        std::stable_sort(canvases.begin(), canvases.end(),
                         [&less](const Canvas* a, const Canvas* b) { return less(a->GetSceneObject(), b->GetSceneObject()); });
        orderDirty = false;
    }
    // At least one pixel each way, since the sizes are divided by later.
    const Vector2 screen{static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    for (Canvas* canvas : canvases) {
        // Nested canvases are skipped because the walk from their root reaches them.
        if (!canvas->IsActiveAndEnabled() || canvas->HasCanvasAbove()) continue;
        Batch batch;
        batch.mode = canvas->renderMode;
        batch.order = canvas->sortingOrder;
        const SceneObject& object = canvas->GetSceneObject();
        batch.layer = object.Layer();
        // Only the batch's mode falls back to overlay; the canvas keeps its own renderMode, which
        // is why Fit is called below rather than FitScreen. A camera that is set but inactive
        // drops the canvas for this frame instead.
        if (batch.mode == RenderMode::ScreenSpaceCamera) {
            batch.camera = canvas->worldCamera.Get();
            if (batch.camera == nullptr) {
                batch.mode = RenderMode::ScreenSpaceOverlay;
            } else if (!batch.camera->IsActiveAndEnabled()) {
                continue;
            }
        }
        switch (batch.mode) {
            case RenderMode::ScreenSpaceOverlay: {
                const float factor = FactorOf(*canvas, screen);
                canvas->Fit(screen, factor);
                pixelsPerUnit = factor;
                break;
            }
            case RenderMode::ScreenSpaceCamera: {
                const float factor = FactorOf(*canvas, screen);
                PlaceBeforeCamera(*canvas, *batch.camera, screen, factor);
                pixelsPerUnit = factor;
                break;
            }
            case RenderMode::WorldSpace:
                canvas->scaleFactor = 1.0f;
                pixelsPerUnit = 1.0f;
                break;
        }
        // Read after the placement above, which changes the transform.
        const Matrix4x4 matrix = canvas->GetTransform().LocalToWorldMatrix();
        batch.position = Vector3(matrix[3]);
        // Starts at the parent: groups on the canvas's own object are applied by Visit and would
        // otherwise count twice.
        const float alpha = canvas->GroupsAbove().alpha;
        layer = batch.layer;
        batch.first = items.size();
        if (alpha > 0.0f) Visit(object, matrix, alpha, true);
        batch.count = items.size() - batch.first;
        if (batch.count > 0) batches.push_back(batch);
    }
    // Reordering batches leaves items alone, so each batch's first and count stay valid.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.order < b.order; });
}

// Depth-first walk that passes the world matrix and alpha down. The parent is drawn before its
// children, which puts later elements on top.
void CanvasSystem::Visit(const SceneObject& object, const Matrix4x4& matrix, float alpha, bool root) {
    if (!object.ActiveSelf()) return;
    float own = 1.0f;
    bool ignoreParents = false;
    bool graphics = false;
    // All components are looked at before any is drawn, so a group listed after a graphic still
    // affects it, and a disabled nested canvas leaves before anything of its object is drawn.
    for (const auto& component : object.Components()) {
        switch (kinds.Of(*component)) {
            case UIKind::Group: {
                const auto& group = static_cast<const CanvasGroup&>(*component);
                if (!group.IsEnabled()) break;
                own *= group.alpha;
                ignoreParents = ignoreParents || group.ignoreParentGroups;
                break;
            }
            case UIKind::Canvas:
                if (!root && !component->IsEnabled()) return;
                break;
            case UIKind::Graphic:
            case UIKind::Text:
                graphics = true;
                break;
            default:
                break;
        }
    }
    // An inherited alpha of 0.5 and an own alpha of 0.4 give 0.2, or 0.4 when a group here ignores
    // its parents.
    const float effective = (ignoreParents ? 1.0f : alpha) * own;
    if (!(effective > 0.0f)) return;
    if (graphics) {
        for (const auto& component : object.Components()) {
            const UIKind kind = kinds.Of(*component);
            if (!IsGraphicKind(kind) || !component->IsEnabled()) continue;
            auto& graphic = static_cast<Graphic&>(*component);
            // Must precede Draw, which asks the text for its mesh.
            if (kind == UIKind::Text) static_cast<Text&>(graphic).SetPixelsPerUnit(pixelsPerUnit);
            Draw(graphic, matrix, effective);
        }
    }
    const Transform& transform = object.GetTransform();
    for (const Transform* child : transform.Children()) {
        Visit(child->GetSceneObject(), matrix * child->LocalMatrix(), effective, false);
    }
}

void CanvasSystem::Draw(Graphic& graphic, const Matrix4x4& matrix, float alpha) {
    // The difference in the graphic's own counter tells whether DrawMesh had to rebuild.
    const uint64_t builds = graphic.MeshBuilds();
    const Mesh& mesh = graphic.DrawMesh(scratch);
    meshesBuilt += graphic.MeshBuilds() - builds;
    if (mesh.SubMeshCount() == 0 || mesh.GetIndices(0).empty()) return;
    std::shared_ptr<Material> own = graphic.MaterialForRendering();
    const Material* material = own ? own.get() : defaultMaterial.get();
    if (material == nullptr || !material->GetShader()) return;
    graphic.MaterialRebuilt();

    MaterialPropertyBlock& properties = graphic.DrawProperties();
    // The block is reused between frames; without clearing, a texture set earlier would remain
    // once the graphic has none.
    properties.Clear();
    Color tint = graphic.TintColor();
    // Group alpha goes into the tint rather than the mesh, so fading a group does not itself call
    // for new geometry.
    tint.a *= alpha;
    properties.SetColor(uiColorId, tint);
    if (std::shared_ptr<Texture2D> texture = graphic.MainTexture()) properties.SetTexture(mainTexId, std::move(texture));

    DrawItem item;
    item.mesh = &mesh;
    item.objectToWorld = matrix;
    item.material = material;
    // Points at the graphic's own block, which must stay unchanged until the item is drawn.
    item.properties = &properties;
    item.layer = layer;
    item.queue = kQueue;
    items.push_back(item);
    ++graphicsDrawn;
}

void CanvasSystem::AddCameraItems(const Camera& camera, std::vector<DrawItem>& out) {
    cameraOrder.clear();
    const Vector3 eye = camera.GetTransform().Position();
    for (size_t i = 0; i < batches.size(); ++i) {
        const Batch& b = batches[i];
        if (b.mode == RenderMode::ScreenSpaceOverlay) continue;
        if (b.mode == RenderMode::ScreenSpaceCamera && b.camera != &camera) continue;
        // Layer 5 needs bit 32 of the mask. Layers outside 0 to 31 have no bit to shift to and are
        // not filtered.
        if (b.layer >= 0 && b.layer < 32 && (camera.cullingMask & (1 << b.layer)) == 0) continue;
        cameraOrder.emplace_back(glm::distance(b.position, eye), i);
    }
    // Batches are already in sortingOrder; equal orders the farthest first.
    std::stable_sort(cameraOrder.begin(), cameraOrder.end(), [this](const auto& a, const auto& b) {
        // Order 0 at distances 10 and 30 and order 1 at 50 come out as 30, 10, 50: distance
        // matters only within one order.
        const Batch& x = batches[a.second];
        const Batch& y = batches[b.second];
        if (x.order != y.order) return x.order < y.order;
        return a.first > b.first;
    });
    for (const auto& [distance, index] : cameraOrder) {
        const Batch& b = batches[index];
        out.insert(out.end(), items.begin() + static_cast<std::ptrdiff_t>(b.first),
                   items.begin() + static_cast<std::ptrdiff_t>(b.first + b.count));
    }
}

void CanvasSystem::DrawOverlay(RenderBackend& backend, int width, int height) {
    overlayItems.clear();
    for (const Batch& b : batches) {
        if (b.mode != RenderMode::ScreenSpaceOverlay) continue;
        overlayItems.insert(overlayItems.end(), items.begin() + static_cast<std::ptrdiff_t>(b.first),
                            items.begin() + static_cast<std::ptrdiff_t>(b.first + b.count));
    }
    // Leaves before the backend is called, so nothing is cleared when there is no overlay.
    if (overlayItems.empty()) return;
    CameraView view;
    // One unit is one pixel with the origin at the lower left, matching the positions Fit gives.
    view.projection = glm::orthoLH_NO(0.0f, static_cast<float>(std::max(width, 1)), 0.0f,
                                      static_cast<float>(std::max(height, 1)), -kOverlayDepth, kOverlayDepth);
    view.position = Vector3(0.0f, 0.0f, -kOverlayDepth);
    // The cameras' picture is kept as the background, while their depth is cleared so that the
    // scene cannot hide the overlay.
    view.clearColorBuffer = false;
    view.clearDepthBuffer = true;
    backend.DrawCamera(view, overlayItems);
}

}  // namespace Engine
