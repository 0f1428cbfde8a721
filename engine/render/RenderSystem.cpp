/*
 * Gathers what the world wants drawn and hands it to the back end, one frame per Render call.
 * Components join and leave the lists between frames, and QueueDraw fills slots that last for one
 * frame. Render closes the holes in the lists, sorts the cameras, builds one sorted item list for
 * all of them and then filters it per camera. The items borrow meshes, materials and property
 * blocks, so the queue's slots are let go only after EndFrame.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace Engine {

// The backend pointer is taken from ownedBackend, as the parameter is already moved from; this
// relies on ownedBackend being declared before backend.
RenderSystem::RenderSystem(World& owner, std::unique_ptr<RenderBackend> renderBackend, int w, int h)
    : world(owner),
      ownedBackend(std::move(renderBackend)),
      backend(ownedBackend.get()),
      width(w > 0 ? w : 1),
      height(h > 0 ? h : 1) {
    world.AddSystem(this);
    JoinExisting();
}

RenderSystem::RenderSystem(World& owner, RenderBackend& renderBackend, int w, int h)
    : world(owner), backend(&renderBackend), width(w > 0 ? w : 1), height(h > 0 ? h : 1) {
    world.AddSystem(this);
    JoinExisting();
}

// Clearing the registrations first keeps a component that outlives the system from calling
// Unregister on it later.
RenderSystem::~RenderSystem() {
    Release(cameraList);
    Release(rendererList);
    world.RemoveSystem(this);
}

void RenderSystem::JoinExisting() {
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (c->IsEnabled()) Register(*c);
    }
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (r->IsEnabled()) Register(*r);
    }
}

// Joining a second system first leaves the other one, so a component is in one list at a time. It
// goes to the end, also when it joins again after leaving.
template <class T>
void RenderSystem::Join(List<T>& list, T& component) {
    RenderRegistration& where = component.registration;
    if (where.system == this) return;
    if (where.system != nullptr) where.system->Unregister(component);
    where.system = this;
    where.index = list.items.size();
    list.items.push_back(&component);
}

// The entry is set to null rather than erased, which keeps the index stored in the other
// components valid and needs no search. If B leaves A, B, C, the list is A, null, C with one hole.
template <class T>
void RenderSystem::Leave(List<T>& list, T& component) {
    RenderRegistration& where = component.registration;
    if (where.system != this) return;
    list.items[where.index] = nullptr;
    ++list.holes;
    where = RenderRegistration{};
}

// Moves the remaining entries forward in their order and rewrites each stored index, which Leave
// relies on: A, null, C becomes A, C, and C's index goes from 2 to 1.
template <class T>
void RenderSystem::Close(List<T>& list) {
    if (list.holes == 0) return;
    size_t kept = 0;
    for (T* item : list.items) {
        if (item == nullptr) continue;
        item->registration.index = kept;
        list.items[kept++] = item;
    }
    list.items.resize(kept);
    list.holes = 0;
}

template <class T>
void RenderSystem::Release(List<T>& list) {
    for (T* item : list.items) {
        if (item != nullptr) item->registration = RenderRegistration{};
    }
    list.items.clear();
    list.holes = 0;
}

void RenderSystem::Register(Camera& camera) { Join(cameraList, camera); }
void RenderSystem::Unregister(Camera& camera) { Leave(cameraList, camera); }
void RenderSystem::Register(MeshRenderer& renderer) { Join(rendererList, renderer); }
void RenderSystem::Unregister(MeshRenderer& renderer) { Leave(rendererList, renderer); }

RenderSystem* RenderSystem::Current() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().FindSystem<RenderSystem>();
}

void RenderSystem::SetTargetSize(int w, int h) {
    // Kept at 1 or more, so that the 1/width and 1/height given to shaders stay finite.
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
}

// Adding a pass again keeps its first place in the order.
void RenderSystem::AddPass(RenderPass& pass) {
    if (std::find(passes.begin(), passes.end(), &pass) == passes.end()) passes.push_back(&pass);
}

void RenderSystem::RemovePass(RenderPass& pass) { passes.erase(std::remove(passes.begin(), passes.end(), &pass), passes.end()); }

// Draws without a mesh or material, or with a negative sub-mesh, are dropped silently. The slot
// shares ownership of the mesh and material until the frame is drawn and copies the property
// block, so the caller may change or drop its own afterwards.
void RenderSystem::QueueDraw(std::shared_ptr<Mesh> mesh, const Matrix4x4& objectToWorld,
                             std::shared_ptr<Material> material, int layer, const Camera* camera, int subMesh,
                             const MaterialPropertyBlock* properties) {
    if (!mesh || !material || subMesh < 0) return;
    // Slots of earlier frames are reused; the queue grows only when all are taken.
    if (queueUsed == queue.size()) queue.emplace_back();
    Queued& q = queue[queueUsed++];
    q.mesh = std::move(mesh);
    q.objectToWorld = objectToWorld;
    q.material = std::move(material);
    q.layer = layer;
    q.camera = camera;
    q.subMesh = static_cast<size_t>(subMesh);
    q.hasProperties = properties != nullptr && !properties->IsEmpty();
    if (q.hasProperties) {
        q.properties = *properties;
    } else {
        // A reused slot may still hold the values of an earlier draw.
        q.properties.Clear();
    }
}

void RenderSystem::Collect(MeshRenderer& r) {
    if (!r.IsEnabled() || !r.GetSceneObject().ActiveInHierarchy() || r.sharedMaterials.empty()) return;
    const MeshFilter* filter = r.Filter();
    if (filter == nullptr || !filter->sharedMesh) return;
    const Mesh& mesh = *filter->sharedMesh;
    const Matrix4x4 matrix = r.GetTransform().LocalToWorldMatrix();
    // A mesh that reports no sub-meshes still gets one draw, for sub-mesh 0.
    const size_t subMeshes = std::max<size_t>(mesh.SubMeshCount(), 1);
    for (size_t s = 0; s < subMeshes; ++s) {
        // Sub-meshes beyond the last material reuse it: three sub-meshes with two materials take
        // 0, 1, 1. The property block below is chosen by this index too, not by the sub-mesh.
        const size_t materialIndex = std::min(s, r.sharedMaterials.size() - 1);
        const Material* material = r.sharedMaterials[materialIndex].Get();
        if (material == nullptr || !material->GetShader()) continue;
        DrawItem item;
        item.mesh = &mesh;
        item.subMesh = s;
        item.objectToWorld = matrix;
        item.material = material;
        item.properties = r.PropertyBlockOrNone(materialIndex);
        item.layer = r.GetSceneObject().Layer();
        item.queue = material->RenderQueue();
        items.push_back(item);
    }
}

// Stable by queue, through kept buffers (no allocation once they have grown): the keys
// carry the place in submission order, so equal queues keep it.
void RenderSystem::SortByQueue() {
    const auto byQueue = [](const DrawItem& a, const DrawItem& b) { return a.queue < b.queue; };
    if (std::is_sorted(items.begin(), items.end(), byQueue)) return;
    sortKeys.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) sortKeys[i] = {items[i].queue, i};
    // Queues 3000, 2000, 2000 give the keys (3000, 0), (2000, 1), (2000, 2), which sort to the
    // places 1, 2, 0.
    std::sort(sortKeys.begin(), sortKeys.end());
    sortedItems.resize(items.size());
    for (size_t i = 0; i < sortKeys.size(); ++i) sortedItems[i] = items[sortKeys[i].second];
    items.swap(sortedItems);
}

void RenderSystem::Render() {
    ++framesDrawn;
    Shader::CopyGlobals(globals);
    static const int timeId = Shader::PropertyToID("_Time");
    // Set after the copy, so the world's clock wins over a global value of the same name.
    globals.SetFloat(timeId, static_cast<float>(world.GetClock().time));

    // The lists hold what is enabled on active objects; the flags are read again all the
    // same, so that a change the world has not announced yet is never drawn.
    Close(cameraList);
    // The loops below use the entries without a null test, so both lists must be closed first.
    Close(rendererList);
    cameras.clear();
    for (Camera* c : cameraList.items) {
        if (c->IsEnabled() && c->GetSceneObject().ActiveInHierarchy()) cameras.push_back(c);
    }
    // By depth, equal depths in enable order: an insertion sort (stable, and with no buffer
    // to allocate as std::stable_sort takes; there are few cameras).
    for (size_t i = 1; i < cameras.size(); ++i) {
        Camera* moved = cameras[i];
        size_t j = i;
        // The strict comparison stops at an equal depth: depths 5, 0, 5 become 0, 5, 5 with the
        // two fives in their old order.
        for (; j > 0 && moved->depth < cameras[j - 1]->depth; --j) cameras[j] = cameras[j - 1];
        cameras[j] = moved;
    }

    items.clear();
    // Without a camera the gathering is skipped, but the passes and the back end still go through
    // the frame, so an overlay can be drawn alone.
    if (!cameras.empty()) {
        for (MeshRenderer* r : rendererList.items) Collect(*r);
        for (size_t i = 0; i < queueUsed; ++i) {
            const Queued& q = queue[i];
            if (!q.material->GetShader()) continue;
            DrawItem item;
            item.mesh = q.mesh.get();
            item.subMesh = q.subMesh;
            item.objectToWorld = q.objectToWorld;
            item.material = q.material.get();
            item.properties = q.hasProperties ? &q.properties : nullptr;
            item.layer = q.layer;
            item.queue = q.material->RenderQueue();
            item.camera = q.camera;
            items.push_back(item);
        }
        SortByQueue();
    }

    // The cameras get the target size before the passes prepare and before a projection matrix is
    // read.
    for (Camera* camera : cameras) camera->SetPixelSize(width, height);
    for (RenderPass* pass : passes) pass->PrepareFrame(width, height);
    backend->BeginFrame(width, height, globals);
    for (Camera* camera : cameras) {
        CameraView view;
        view.camera = camera;
        view.worldToCamera = camera->WorldToCameraMatrix();
        view.projection = camera->ProjectionMatrix();
        view.position = camera->GetTransform().Position();
        view.clearColor = camera->backgroundColor;
        // SolidColor clears colour and depth, Nothing clears neither, and other flags clear depth
        // alone.
        view.clearColorBuffer = camera->clearFlags == CameraClearFlags::SolidColor;
        view.clearDepthBuffer = camera->clearFlags != CameraClearFlags::Nothing;
        cameraItems.clear();
        for (const DrawItem& item : items) {
            if (item.camera != nullptr && item.camera != camera) continue;
            // Layer 3 tests the mask against 8. A layer outside 0 to 31 has no bit in the mask and
            // is not filtered by it.
            if (item.layer >= 0 && item.layer < 32 && (camera->cullingMask & (1 << item.layer)) == 0) continue;
            cameraItems.push_back(item);
        }
        // What a pass appends is neither sorted by queue nor tested against the culling mask here.
        for (RenderPass* pass : passes) pass->AddCameraItems(*camera, cameraItems);
        backend->DrawCamera(view, cameraItems);
    }
    for (RenderPass* pass : passes) pass->DrawOverlay(*backend, width, height);
    backend->EndFrame();

    // Gives up the shared meshes and materials but keeps the slots, with their property blocks,
    // for the next frame.
    for (size_t i = 0; i < queueUsed; ++i) {
        queue[i].mesh.reset();
        queue[i].material.reset();
    }
    queueUsed = 0;
}

}  // namespace Engine
