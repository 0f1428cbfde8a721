#pragma once
// The drawing of canvases: a render pass of the world's render system that turns every
// enabled root canvas on an active object into draws of the render back end (the null back
// end records them, the OpenGL back end draws them).
//
// Each frame, before the cameras draw:
//   - screen canvases are placed: an overlay is fit to the screen (Canvas::FitScreen), a
//     screen-space camera canvas is put planeDistance in front of its camera, facing the
//     same way, sized to fill the camera's view; the scale factor comes from a CanvasScaler
//     beside the canvas (1 without one)
//   - every graphic of the canvas's tree on an active object, enabled, under canvas groups
//     whose multiplied alpha is above 0 becomes one draw: its mesh (rebuilt only when it
//     changed, see Graphic), its material (the default "UI" material when it has none), and
//     the per-draw values "_UIColor" (its tint, the alpha times the groups' alpha) and
//     "_MainTex" (its sprite's texture or its glyph atlas, when it has one)
// Then each camera draws, after its scene, the world-space canvases in the camera's culling
// mask and the screen-space camera canvases of that camera (queue kQueue, depth-tested,
// not writing depth), by sortingOrder and, for equal orders, the farthest first. After
// every camera the overlays are drawn over the whole picture in sortingOrder, through a
// view without a camera whose units are pixels from the lower left corner.
//
// Canvases register themselves while enabled and active (Canvas::OnEnable); the system
// also takes the canvases that were enabled before it was made. It removes itself from the
// world and the render system when destroyed; it must not outlive the render system.

#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIKind.h"
#include "engine/ui/VertexHelper.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Graphic;

class CanvasSystem : public WorldSystem, public RenderPass {
public:
    // After the scene's transparent draws (3000).
    static constexpr int kQueue = 3100;

    CanvasSystem(World& world, RenderSystem& render);
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    // The canvas system of the current world; none when there is none.
    static CanvasSystem* Current();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    size_t RegisteredCount() const { return canvases.size(); }
    // The registered canvases (enabled, on active objects; nested ones too), in lookup order
    // as of the last frame drawn (the pointer module takes its canvases from here).
    const std::vector<Canvas*>& Canvases() const { return canvases; }

    // The material of graphics without one of their own.
    const std::shared_ptr<Material>& DefaultMaterial() const { return defaultMaterial; }

    // Of the last frame: graphics that became draws, and meshes that were filled again.
    size_t GraphicsDrawn() const { return graphicsDrawn; }
    size_t MeshesBuilt() const { return meshesBuilt; }

    void PrepareFrame(int width, int height) override;
    void AddCameraItems(const Camera& camera, std::vector<DrawItem>& items) override;
    void DrawOverlay(RenderBackend& backend, int width, int height) override;

private:
    struct Batch {
        RenderMode mode = RenderMode::WorldSpace;  // as drawn (a camera canvas without a camera is an overlay)
        const Camera* camera = nullptr;            // screen-space camera canvases
        int order = 0;
        int layer = 0;
        Vector3 position{0.0f};
        size_t first = 0;
        size_t count = 0;
    };


    void PlaceBeforeCamera(Canvas& canvas, const Camera& camera, const Vector2& screen, float factor);
    void Visit(const SceneObject& object, const Matrix4x4& matrix, float alpha, bool root);
    void Draw(Graphic& graphic, const Matrix4x4& matrix, float alpha);

    World& world;
    RenderSystem& render;
    std::vector<Canvas*> canvases;  // in lookup order once sorted
    bool orderDirty = false;
    std::shared_ptr<Material> defaultMaterial;
    int uiColorId;
    int mainTexId;

    UIKinds kinds;

    // The frame being drawn.
    std::vector<DrawItem> items;
    std::vector<Batch> batches;
    std::vector<std::pair<float, size_t>> cameraOrder;
    std::vector<DrawItem> overlayItems;
    VertexHelper scratch;
    float pixelsPerUnit = 1.0f;
    int layer = 0;
    size_t graphicsDrawn = 0;
    size_t meshesBuilt = 0;
};

}  // namespace Engine
