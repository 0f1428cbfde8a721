/*
 * Links a body to the tour: the controller is looked up once on creation and then used by each
 * travel request.
 */
#include "app/rig/PlanetBase.h"

#include "app/tour/TourController.h"
#include "app/tour/TourTarget.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/World.h"

void PlanetBase::Reflect(Engine::TypeBuilder<PlanetBase>& type) {
    type.Field("tourTarget", &PlanetBase::tourTarget)
        .Field("bodyTransform", &PlanetBase::bodyTransform)
        .Operation("TeleportToTarget", &PlanetBase::TeleportToTarget);
}

ENGINE_REGISTER_COMPONENT(PlanetBase);

void PlanetBase::Awake() {
    // A controller that is already set is kept, so the world is searched only when there is none.
    if (!tourController) tourController = GetSceneObject().GetWorld().FindObjectOfType<TourController>();
}

void PlanetBase::TeleportToTarget() {
    if (TourController* controller = tourController.Get()) controller->TravelTo(tourTarget.Get());
}
