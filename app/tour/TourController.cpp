#include "app/tour/TourController.h"

#include "engine/assets/Reflect.h"

void TourController::TravelTo(TourTarget* /*newTarget*/) {}

// No stored fields yet: the rig, the travel time and the tour-wide parameters come with
// tour travel.
void TourController::Reflect(Engine::TypeBuilder<TourController>& /*type*/) {}

ENGINE_REGISTER_COMPONENT(TourController);
