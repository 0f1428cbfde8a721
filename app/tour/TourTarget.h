#pragma once
// A body's tour stop, on the body's template. For now it holds only what the solar-system
// tree hands it when it instantiates the body: the tree node of the body and the body's
// tour scale override. The stop's features, its switches and description text, its rig
// anchor and travel time, and its activation come with the guided tour.

#include "app/tour/TourBodyScaling.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class AstroSatelliteSystem;

class TourTarget : public Engine::Component {
public:
    // The tree node that instantiated this body; written by the node on creation.
    Engine::Ref<AstroSatelliteSystem> tourRootSystem;
    // The body's tour scale override; written by the node on creation.
    TourBodyScaling tourScaleOverride;

    // Stored fields: tourRootSystem, tourScaleOverride.
    static void Reflect(Engine::TypeBuilder<TourTarget>& type);
};
