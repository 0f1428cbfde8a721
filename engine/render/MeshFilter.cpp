/*
 * Describes the component's one stored field, the shared mesh, and registers the component type.
 */
#include "engine/render/MeshFilter.h"

#include "engine/assets/Reflect.h"

namespace Engine {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type) { type.Field("sharedMesh", &MeshFilter::sharedMesh); }

}  // namespace Engine

ENGINE_REGISTER_COMPONENT(Engine::MeshFilter);
