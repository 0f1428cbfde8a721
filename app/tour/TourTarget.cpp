#include "app/tour/TourTarget.h"

#include "app/astro/AstroSatelliteSystem.h"

#include "engine/assets/Reflect.h"

void TourTarget::Reflect(Engine::TypeBuilder<TourTarget>& type) {
    type.Field("tourRootSystem", &TourTarget::tourRootSystem)
        .Field("tourScaleOverride", &TourTarget::tourScaleOverride);
}

ENGINE_REGISTER_COMPONENT(TourTarget);
