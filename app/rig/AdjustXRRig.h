#pragma once
// Puts the rig at its start pose, on creation, by the name of the scene that holds the rig
// object (local position; local rotation as Euler angles, degrees):
//   "Menu", headset                               (2, 0, 0)        (0, 90, 0)
//   "Menu", phone                                 (2, 0, 0)        (-18, -75, 0)
//   "SolarSystemScene" or "SolarSystemTourScene"  (-133.9, 44.1, 0) (0, 0, 0)
//   any other scene                               unchanged
// Without XRRig: a warning and nothing changes.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

class AdjustXRRig : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> XRRig;

    void Awake() override;

    static void Reflect(Engine::TypeBuilder<AdjustXRRig>& type);
};
