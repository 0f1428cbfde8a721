/*
 * Holds a renderer's materials and per-material property blocks, and keeps a mesh renderer's place
 * in the render system up to date. Enabling registers it and disabling or destruction unregisters
 * it; in between, the render system reads its materials, blocks and mesh filter each frame.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/Reflect.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().Shared();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(material));
    } else {
        sharedMaterials.front() = std::move(material);
    }
    // The new material is shared again, so the next GetMaterial makes a fresh copy.
    ownsInstance = false;
}

// The first call replaces the first material with a copy of its own, named for example "Stone
// (Instance)", so changes to it do not reach other users of the shared one. Later calls return
// that same copy.
std::shared_ptr<Material> Renderer::GetMaterial() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) return nullptr;
    if (!ownsInstance) {
        auto copy = std::make_shared<Material>(*sharedMaterials.front().Get());
        copy->SetName(copy->Name() + " (Instance)");
        sharedMaterials.front() = std::move(copy);
        ownsInstance = true;
    }
    return sharedMaterials.front().Shared();
}

// Each material index has at most one entry; an empty block removes it.
void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, size_t materialIndex) {
    auto own = std::find_if(materialBlocks.begin(), materialBlocks.end(),
                            [materialIndex](const auto& entry) { return entry.first == materialIndex; });
    if (block.IsEmpty()) {
        if (own != materialBlocks.end()) materialBlocks.erase(own);
    } else if (own != materialBlocks.end()) {
        own->second = block;
    } else {
        materialBlocks.emplace_back(materialIndex, block);
    }
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, size_t materialIndex) const {
    for (const auto& [index, block] : materialBlocks) {
        if (index == materialIndex) {
            out = block;
            return;
        }
    }
    // No entry for this index gives an empty block, without the fallback that PropertyBlockOrNone
    // uses.
    out.Clear();
}

// The pointer leads into materialBlocks, so setting or removing a block can invalidate it.
const MaterialPropertyBlock* Renderer::PropertyBlockOrNone(size_t materialIndex) const {
    for (const auto& [index, block] : materialBlocks) {
        if (index == materialIndex) return &block;
    }
    return PropertyBlockOrNone();
}

void Renderer::Reflect(TypeBuilder<Renderer>& type) { type.Field("sharedMaterials", &Renderer::sharedMaterials); }

// Without this the system's list would keep a dangling pointer. After OnDisable, or once the
// system is gone, registration.system is null and nothing is left to do.
MeshRenderer::~MeshRenderer() {
    if (registration.system != nullptr) registration.system->Unregister(*this);
}

// The filter found is remembered; while there is none, each call searches again, so one added
// later is picked up.
const MeshFilter* MeshRenderer::Filter() const {
    if (const MeshFilter* kept = filter.Get()) return kept;
    MeshFilter* found = GetComponent<MeshFilter>();
    filter = found;
    return found;
}

// With no render system yet this does nothing; a system made later registers the enabled renderers
// itself.
void MeshRenderer::OnEnable() {
    if (RenderSystem* system = GetSceneObject().GetWorld().FindSystem<RenderSystem>()) system->Register(*this);
}

void MeshRenderer::OnDisable() {
    if (registration.system != nullptr) registration.system->Unregister(*this);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) { type.Base<Renderer>(); }

}  // namespace Engine

ENGINE_REGISTER_COMPONENT(Engine::Renderer);
ENGINE_REGISTER_COMPONENT(Engine::MeshRenderer);
