#pragma once
// The render system: the Render step of the frame loop (see engine/scene/World.h).
//
// Every frame it draws, for each enabled camera on an active object in order of depth,
// the enabled mesh renderers on active objects (their MeshFilter's mesh, one draw per
// sub-mesh) and the immediate draws queued for the frame (Graphics::DrawMesh), opaque
// queues first and then transparent ones, each in submission order. Without a camera
// nothing is drawn, and the queued draws are still forgotten. Layers outside a camera's
// culling mask are skipped.
//
// Render passes add draws that come from elsewhere (the user-interface canvases): each
// frame, PrepareFrame runs once before the cameras; AddCameraItems runs for each camera
// after its renderers' and queued draws were listed, and what it appends is drawn by that
// camera after them, in the order appended; DrawOverlay runs after every camera, to draw
// over the whole picture. Passes run in the order they were added.

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/World.h"

#include <memory>
#include <vector>

namespace Engine {

class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void PrepareFrame(int width, int height) = 0;
    virtual void AddCameraItems(const Camera& camera, std::vector<DrawItem>& items) = 0;
    virtual void DrawOverlay(RenderBackend& backend, int width, int height) = 0;
};

class RenderSystem : public WorldSystem {
public:
    // The system adds itself to the world and removes itself when destroyed.
    RenderSystem(World& world, std::unique_ptr<RenderBackend> backend, int width = 1280, int height = 720);
    // A back end that the caller keeps (it must outlive the system).
    RenderSystem(World& world, RenderBackend& backend, int width = 1280, int height = 720);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of the current world; none when there is none.
    static RenderSystem* Current();

    RenderBackend& Backend() { return *backend; }
    void SetTargetSize(int width, int height);
    int TargetWidth() const { return width; }
    int TargetHeight() const { return height; }

    void QueueDraw(std::shared_ptr<Mesh> mesh, const Matrix4x4& objectToWorld, std::shared_ptr<Material> material,
                   int layer, const Camera* camera, int subMesh, const MaterialPropertyBlock* properties);
    size_t QueuedDraws() const { return queueUsed; }

    // The pass must outlive its registration (remove it before destroying it).
    void AddPass(RenderPass& pass);
    void RemovePass(RenderPass& pass);

    void Render() override;
    // The last drawn frame; false when the back end keeps no pixels.
    bool ReadPixels(Image& out) { return backend->ReadPixels(out); }
    int FramesDrawn() const { return framesDrawn; }

private:
    struct Queued {
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 objectToWorld{1.0f};
        std::shared_ptr<Material> material;
        int layer = 0;
        const Camera* camera = nullptr;
        size_t subMesh = 0;
        bool hasProperties = false;
        MaterialPropertyBlock properties;
    };

    World& world;
    std::unique_ptr<RenderBackend> ownedBackend;
    RenderBackend* backend;
    int width;
    int height;
    int framesDrawn = 0;
    std::vector<Queued> queue;
    size_t queueUsed = 0;
    std::vector<DrawItem> items;
    std::vector<DrawItem> cameraItems;
    std::vector<RenderPass*> passes;
    ShaderProperties globals;
};

}  // namespace Engine
