#pragma once
// Where a camera or a mesh renderer stands in its render system's list of what to draw
// (RenderSystem::Register); kept by the component, read and written by the render system only.

#include <cstddef>

namespace Engine {

class RenderSystem;

struct RenderRegistration {
    RenderSystem* system = nullptr;  // none while the component is not registered
    size_t index = 0;                // its place in the system's list
};

}  // namespace Engine
