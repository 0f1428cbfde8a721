#include "engine/render/NullBackend.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

void NullBackend::BeginFrame(int w, int h, const ShaderProperties& frameGlobals) {
    ++frames;
    width = w;
    height = h;
    globals = frameGlobals;
    draws.clear();
    cameras.clear();
}

void NullBackend::DrawCamera(const CameraView& view, std::span<const DrawItem> items) {
    cameras.push_back(view);
    for (const DrawItem& item : items) {
        DrawRecord r;
        r.camera = view.camera;
        r.cameraName = view.camera != nullptr ? view.camera->Name() : std::string();
        r.item = item;
        r.meshName = item.mesh != nullptr ? item.mesh->Name() : std::string();
        r.materialName = item.material != nullptr ? item.material->Name() : std::string();
        r.indexCount = item.mesh != nullptr ? item.mesh->GetIndices(item.subMesh).size() : 0;
        r.frame = frames;
        if (item.properties != nullptr) {
            r.hasProperties = true;
            r.properties = *item.properties;
        }
        draws.push_back(std::move(r));
        ++totalDraws;
    }
}

void NullBackend::EndFrame() {}

size_t NullBackend::CountDraws(const Mesh* mesh) const {
    size_t n = 0;
    for (const DrawRecord& r : draws) {
        if (r.item.mesh == mesh) ++n;
    }
    return n;
}

}  // namespace Engine
