#pragma once
// The render system: the Render step of the frame loop (see engine/scene/World.h).
//
// Every frame it draws, for each enabled camera on an active object in order of depth,
// the enabled mesh renderers on active objects (their MeshFilter's mesh, one draw per
// sub-mesh) and the immediate draws queued for the frame (Graphics::DrawMesh), opaque
// queues first and then transparent ones, each in submission order (renderers in the order
// they were enabled, then the queued draws). Without a camera nothing is drawn, and the
// queued draws are still forgotten. Layers outside a camera's culling mask are skipped.
//
// The system keeps lists of the cameras and the mesh renderers to draw, so a frame costs in
// proportion to what it draws, not to the size of the world: a camera or renderer joins its
// list when it is enabled on an active object (its enable step) and leaves it when it is
// disabled, its object goes inactive or it is destroyed. Those already enabled when the
// system is made join at once, in lookup order.
//
// Render passes add draws that come from elsewhere (the user-interface canvases): each
// frame, PrepareFrame runs once before the cameras; AddCameraItems runs for each camera
// after its renderers' and queued draws were listed, and what it appends is drawn by that
// camera after them, in the order appended; DrawOverlay runs after every camera, to draw
// over the whole picture. Passes run in the order they were added.

#include "engine/render/Image.h"
#include "engine/render/MainCameraCandidates.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/World.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Camera;
class MeshRenderer;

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

    // The lists of what is drawn (used by Camera and MeshRenderer); registering twice or
    // unregistering what is not registered does nothing.
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    size_t RegisteredCameras() const { return cameraList.items.size() - cameraList.holes; }
    size_t RegisteredRenderers() const { return rendererList.items.size() - rendererList.holes; }

    void Render() override;
    // The last drawn frame; false when the back end keeps no pixels.
    bool ReadPixels(Image& out) { return backend->ReadPixels(out); }
    int FramesDrawn() const { return framesDrawn; }

private:
    friend class Camera;  // Camera::Main() keeps its candidates here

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

    // Components in the order they joined; one that leaves leaves a hole (none), which the
    // next frame closes before the list is read.
    template <class T>
    struct List {
        std::vector<T*> items;
        size_t holes = 0;
    };
    template <class T>
    void Join(List<T>& list, T& component);
    template <class T>
    void Leave(List<T>& list, T& component);
    template <class T>
    static void Close(List<T>& list);
    template <class T>
    static void Release(List<T>& list);
    void JoinExisting();
    void Collect(MeshRenderer& renderer);
    void SortByQueue();

    World& world;
    std::unique_ptr<RenderBackend> ownedBackend;
    RenderBackend* backend;
    int width;
    int height;
    int framesDrawn = 0;
    List<Camera> cameraList;
    List<MeshRenderer> rendererList;
    std::vector<Camera*> cameras;  // this frame's, in drawing order
    std::vector<Queued> queue;
    size_t queueUsed = 0;
    std::vector<DrawItem> items;
    std::vector<DrawItem> sortedItems;             // scratch of SortByQueue
    std::vector<std::pair<int, size_t>> sortKeys;  // scratch of SortByQueue: queue, place
    std::vector<DrawItem> cameraItems;
    std::vector<RenderPass*> passes;
    ShaderProperties globals;
    MainCameraCandidates mainCandidates;
};

}  // namespace Engine
