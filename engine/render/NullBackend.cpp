/*
 * Records draws instead of rendering them, so that they can be counted and inspected afterwards.
 * BeginFrame resets the frame's records, DrawCamera adds one per item, and CountDraws searches
 * them.
 */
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
    // Only the count is reset; the records stay allocated for DrawCamera to overwrite.
    drawsUsed = 0;
    cameras.clear();
}

namespace {

// Written over the text of an earlier frame's record, in its storage.
template <class T>
void AssignName(std::string& out, const T* object) {
    if (object != nullptr) {
        out = object->Name();
    } else {
        out.clear();
    }
}

}  // namespace

void NullBackend::DrawCamera(const CameraView& view, std::span<const DrawItem> items) {
    cameras.push_back(view);
    for (const DrawItem& item : items) {
        // Grows only when a frame has more draws than any before it. Each field must be written
        // below, since a reused record still holds old values.
        if (drawsUsed == draws.size()) draws.emplace_back();
        DrawRecord& r = draws[drawsUsed++];
        r.camera = view.camera;
        AssignName(r.cameraName, view.camera);
        r.item = item;
        AssignName(r.meshName, item.mesh);
        AssignName(r.materialName, item.material);
        r.indexCount = item.mesh != nullptr ? item.mesh->GetIndices(item.subMesh).size() : 0;
        r.frame = frames;
        r.hasProperties = item.properties != nullptr;
        if (r.hasProperties) {
            r.properties = *item.properties;
        } else if (!r.properties.IsEmpty()) {
            // Drops properties left by an earlier draw; an already empty block is left untouched.
            r.properties.Clear();
        }
        ++totalDraws;
    }
}

void NullBackend::EndFrame() {}

size_t NullBackend::CountDraws(const Mesh* mesh) const {
    size_t n = 0;
    for (const DrawRecord& r : Draws()) {
        if (r.item.mesh == mesh) ++n;
    }
    return n;
}

}  // namespace Engine
