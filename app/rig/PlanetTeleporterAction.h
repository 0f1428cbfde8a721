#pragma once
// On every body's overlay badge: the travel request that the badge's selection calls.
//
// TeleportToTarget lets the request through only outside the tour scene
// "SolarSystemTourScene" (the active scene), only while an active object named
// "LeftHand Controller" exists, and only when the badge's body is set; then it calls the
// body's PlanetBase::TeleportToTarget. A request that fails a test is dropped silently.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class PlanetBase;

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class PlanetTeleporterAction : public Engine::Component {
public:
    // The body the badge stands for; set by the tree node that instantiates the badge.
    Engine::Ref<PlanetBase> planet;

    void TeleportToTarget();

    // Stored field: planet; scene-bound: TeleportToTarget.
    static void Reflect(Engine::TypeBuilder<PlanetTeleporterAction>& type);
};
