/*
 * Passes a component's routines, background tasks and enabled changes on to the world, which it
 * reaches through its owner object. The owner is null until the scene object attaches the
 * component, so a constructor is too early to start routines or tasks. SetEnabled, ToString and
 * CancelBackgroundTask also work without an owner.
 */
#include "engine/scene/Component.h"

#include "engine/core/TypeName.h"
#include "engine/scene/World.h"

#include <typeinfo>

namespace Engine {

Component::Component() = default;
Component::~Component() = default;


const std::string& Component::Name() const { return owner->Name(); }

void Component::SetEnabled(bool value) {
    // Setting the same value again ends here, so the world hears of real changes only.
    if (enabled == value) return;
    enabled = value;
    if (owner != nullptr) owner->GetWorld().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled && owner != nullptr && owner->ActiveInHierarchy(); }

std::string Component::ToString() const {
    return (owner != nullptr ? owner->Name() : std::string("(none)")) + " (" + TypeName() + ")";
}

// typeid on the dereferenced pointer gives the most derived type, so a subclass prints its own
// name.
std::string Component::TypeName() const { return DemangledName(typeid(*this)); }

RoutineHandle Component::StartRoutine(Routine routine) { return owner->GetWorld().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) { owner->GetWorld().StopRoutine(handle); }

void Component::StopAllRoutines() { owner->GetWorld().StopRoutinesOf(*this); }

TaskHandle Component::StartBackgroundTask(std::function<void(const CancelToken&)> work, std::function<void()> finish) {
    World& world = owner->GetWorld();
    return world.Tasks().Start(*this, world.GetClock().frameCount, std::move(work), std::move(finish));
}

void Component::CancelBackgroundTask(TaskHandle handle) {
    if (owner != nullptr) owner->GetWorld().Tasks().Cancel(handle);
}

void Component::Update() { noUpdate = true; }

void Component::LateUpdate() { noLateUpdate = true; }

}  // namespace Engine
