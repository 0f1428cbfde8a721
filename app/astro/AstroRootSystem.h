#pragma once
// The top of the solar-system tree: the system scale (scene units per AU) and the visual
// scale (exaggeration of body sizes and of moon orbits), and the entry point of placement.
//
// Before the first frame it applies SetSystemScale(systemScale), then
// SetVisualScale(visualScale). Without its root node every operation that needs it writes
// the error "AstroRootSystem doesn't have AstroSatelliteSystem component" and does nothing
// further.

#include "app/astro/AstroTime.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class AstroSatelliteSystem;

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class AstroRootSystem : public Engine::Component {
public:
    float systemScale = 1.0f;  // scene units per AU; editor range 1 to 100
    float visualScale = 1.0f;  // exaggeration; editor range 1 to 2000
    Engine::Ref<AstroSatelliteSystem> satelliteSystem;  // the root node

    // Places the whole tree for the instant (days since J2000, UTC).
    void SetSystemTime(const Astro::AstroTime& time);
    // systemScale = scale; every body target is derived again from the unchanged
    // visualScale; the root node's system-scale target becomes (scale, scale, scale).
    void SetSystemScale(float scale);
    // visualScale = scale; the root node's SetVisualScale(scale, true, systemScale).
    void SetVisualScale(float scale);
    // The world position of this object (scene units).
    Engine::Vector3 SystemCenterPosition() const;
    // Editor hooks: SetSystemScale(systemScale), SetVisualScale(visualScale).
    void UpdateSystemScale() { SetSystemScale(systemScale); }
    void UpdateVisualScale() { SetVisualScale(visualScale); }

    void Start() override;

    // Stored fields: systemScale, visualScale, satelliteSystem; scene-bound operations:
    // SetSystemScale, SetVisualScale, UpdateSystemScale, UpdateVisualScale.
    static void Reflect(Engine::TypeBuilder<AstroRootSystem>& type);

private:
    AstroSatelliteSystem* GetSatelliteSystem() const;
};
