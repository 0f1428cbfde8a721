#include "engine/render/Renderer.h"

namespace Engine {

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(material));
    } else {
        sharedMaterials.front() = std::move(material);
    }
    ownsInstance = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) return nullptr;
    if (!ownsInstance) {
        auto copy = std::make_shared<Material>(*sharedMaterials.front());
        copy->SetName(copy->Name() + " (Instance)");
        sharedMaterials.front() = std::move(copy);
        ownsInstance = true;
    }
    return sharedMaterials.front();
}

}  // namespace Engine
