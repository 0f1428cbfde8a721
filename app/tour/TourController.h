#pragma once
// The scene's tour mover. Travel requests come from the bodies' PlanetBase components, and
// grab movement asks whether a travel is under way before it starts a drag.
//
// For now this is the place where tour travel will come: the controller never travels and
// ignores travel requests. The glide of the rig toward a stop's rig anchor, the stop
// switching, the overlay and switch reset and the tour-wide scales and speed come with
// the guided tour.

#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class TourTarget;

class TourController : public Engine::Component {
public:
    // Whether a glide toward a tour stop is under way; grab movement starts no drag then.
    // Always false until tour travel exists.
    virtual bool IsTravelling() const { return false; }
    // Starts a travel to the stop. Does nothing until tour travel exists.
    virtual void TravelTo(TourTarget* newTarget);

    static void Reflect(Engine::TypeBuilder<TourController>& type);
};
