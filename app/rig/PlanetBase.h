#pragma once
// On every body template: the body's tour stop and its visual transform, and the travel
// request to the stop.
//
// On creation, when no tour controller is set, it takes the first TourController on an
// active object of the loaded scenes. TeleportToTarget asks that controller to travel to
// the body's stop; without a controller it does nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

class TourController;
class TourTarget;

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class PlanetBase : public Engine::Component {
public:
    // The body's tour stop; set in the template.
    Engine::Ref<TourTarget> tourTarget;
    // The body's visual transform (the object whose size the tree scales); set in the
    // template and read by the body's tree node when it instantiates the body.
    Engine::Ref<Engine::Transform> bodyTransform;

    // Asks the tour controller to travel to tourTarget; nothing without a controller.
    void TeleportToTarget();

    void Awake() override;

    // Stored fields: tourTarget, bodyTransform; scene-bound: TeleportToTarget.
    static void Reflect(Engine::TypeBuilder<PlanetBase>& type);

private:
    Engine::Ref<TourController> tourController;
};
