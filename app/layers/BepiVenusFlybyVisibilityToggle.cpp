/*
 * Connects the Venus fly-by pair to scenes through reflected names and component registration. The
 * jump itself is inherited from FlybyClockJump, which reaches the venus field through Body(). The
 * off half keeps a device-time reading of its own and passes clock and tag queries on.
 */
#include "app/layers/BepiVenusFlybyVisibilityToggle.h"

#include "app/astro/GlobalControl.h"
#include "app/ui/SwitchList.h"

#include "engine/assets/Reflect.h"
#include "engine/base/DateTime.h"

// The inherited fields are registered under this type next to venus, so scene data can preset the
// rig, body and window that the jump falls back on when its lookups find nothing.
void BepiVenusFlybyVisibilityToggle::Reflect(Engine::TypeBuilder<BepiVenusFlybyVisibilityToggle>& type) {
    type.Field("dateFormat", &BepiVenusFlybyVisibilityToggle::dateFormat)
        .Field("timeFormat", &BepiVenusFlybyVisibilityToggle::timeFormat)
        .Field("currentTime", &BepiVenusFlybyVisibilityToggle::currentTime)
        .Field("player", &BepiVenusFlybyVisibilityToggle::player)
        .Field("venus", &BepiVenusFlybyVisibilityToggle::venus)
        .Field("infoWindow", &BepiVenusFlybyVisibilityToggle::infoWindow)
        .Operation("Toggle", &BepiVenusFlybyVisibilityToggle::Toggle);
}

void BepiVenusFlybyVisibilityToggleOff::Reflect(Engine::TypeBuilder<BepiVenusFlybyVisibilityToggleOff>& type) {
    type.Field("currentTime", &BepiVenusFlybyVisibilityToggleOff::currentTime)
        .Operation("Toggle", &BepiVenusFlybyVisibilityToggleOff::Toggle)
        .Operation("ResetSimulationTime", &BepiVenusFlybyVisibilityToggleOff::ResetSimulationTime);
}

ENGINE_REGISTER_COMPONENT(BepiVenusFlybyVisibilityToggle);
ENGINE_REGISTER_COMPONENT(BepiVenusFlybyVisibilityToggleOff);

bool BepiVenusFlybyVisibilityToggle::DoesTagExist(std::string aTag) { return SwitchList::DoesTagExist(aTag); }

// The empty body is still needed: Reflect binds this method by name for scene events. Unlike the
// Mercury counterpart, switching off leaves the switch list untouched.
void BepiVenusFlybyVisibilityToggleOff::Toggle(bool /*tog*/) {}

void BepiVenusFlybyVisibilityToggleOff::ResetSimulationTime() {
    // The device's time taken as an instant (a local reading converted back through the
    // zone would put the hour repeated when daylight saving ends an hour off).
    currentTime = Astro::AstroTime(Engine::DateTime::UtcNow()).t;
}

// Returns the simulation's time, not the device time that ResetSimulationTime stores in
// currentTime.
Astro::AstroTime BepiVenusFlybyVisibilityToggleOff::GetCurrentAstroTime() { return GlobalControl::GetCurrentAstroTime(); }

bool BepiVenusFlybyVisibilityToggleOff::DoesTagExist(std::string aTag) { return SwitchList::DoesTagExist(aTag); }
