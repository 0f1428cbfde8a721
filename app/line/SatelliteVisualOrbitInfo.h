#pragma once
// The style of one orbit line.

#include "engine/core/Math.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

struct SatelliteVisualOrbitInfo {
    float width = 0.0f;                        // line width in the line shader's unit (pixels for "VLine")
    int segments = 0;                          // points per orbit
    Engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};  // RGBA

    static void Reflect(Engine::TypeBuilder<SatelliteVisualOrbitInfo>& type);
};
