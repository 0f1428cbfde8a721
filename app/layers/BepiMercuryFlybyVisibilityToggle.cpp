/*
 * Connects the Mercury fly-by pair to scenes: the lists below expose stored fields and handlers by
 * name, and registration makes both components available. The on half only supplies values, since
 * its Toggle runs in FlybyClockJump. The off half does not undo that jump; it acts on the switch
 * list alone, and its currentTime is separate from the simulation clock.
 */
#include "app/layers/BepiMercuryFlybyVisibilityToggle.h"

#include "app/astro/GlobalControl.h"
#include "app/ui/SwitchList.h"

#include "engine/assets/Reflect.h"
#include "engine/base/DateTime.h"

// The tag, instant and object names are not listed because the constructor takes them from Values;
// stored scene data reaches only the fields named here.
void BepiMercuryFlybyVisibilityToggle::Reflect(Engine::TypeBuilder<BepiMercuryFlybyVisibilityToggle>& type) {
    type.Field("dateFormat", &BepiMercuryFlybyVisibilityToggle::dateFormat)
        .Field("timeFormat", &BepiMercuryFlybyVisibilityToggle::timeFormat)
        .Field("currentTime", &BepiMercuryFlybyVisibilityToggle::currentTime)
        .Field("player", &BepiMercuryFlybyVisibilityToggle::player)
        .Field("mercury", &BepiMercuryFlybyVisibilityToggle::mercury)
        .Field("infoWindow", &BepiMercuryFlybyVisibilityToggle::infoWindow)
        .Operation("Toggle", &BepiMercuryFlybyVisibilityToggle::Toggle);
}

void BepiMercuryFlybyVisibilityToggleOff::Reflect(Engine::TypeBuilder<BepiMercuryFlybyVisibilityToggleOff>& type) {
    type.Field("currentTime", &BepiMercuryFlybyVisibilityToggleOff::currentTime)
        .Operation("Toggle", &BepiMercuryFlybyVisibilityToggleOff::Toggle)
        .Operation("ResetSimulationTime", &BepiMercuryFlybyVisibilityToggleOff::ResetSimulationTime);
}

ENGINE_REGISTER_COMPONENT(BepiMercuryFlybyVisibilityToggle);
ENGINE_REGISTER_COMPONENT(BepiMercuryFlybyVisibilityToggleOff);

bool BepiMercuryFlybyVisibilityToggle::DoesTagExist(std::string aTag) { return SwitchList::DoesTagExist(aTag); }

void BepiMercuryFlybyVisibilityToggleOff::Toggle(bool /*tog*/) {
    // The guard tests the mission orbit's tag, not the fly-by's own, so a scene can support the
    // jump and still skip this reset. The flag is ignored: true and false act alike.
    if (!SwitchList::DoesTagExist("Orbit_BepiColombo")) return;
    SwitchList::ForEach(SwitchList::All(), SwitchList::UnlockAndSwitchOff);
}

void BepiMercuryFlybyVisibilityToggleOff::ResetSimulationTime() {
    // The device's time taken as an instant (a local reading converted back through the
    // zone would put the hour repeated when daylight saving ends an hour off).
    currentTime = Astro::AstroTime(Engine::DateTime::UtcNow()).t;
}

// Reads the running simulation clock, which may differ from the currentTime field filled by
// ResetSimulationTime.
Astro::AstroTime BepiMercuryFlybyVisibilityToggleOff::GetCurrentAstroTime() { return GlobalControl::GetCurrentAstroTime(); }

bool BepiMercuryFlybyVisibilityToggleOff::DoesTagExist(std::string aTag) { return SwitchList::DoesTagExist(aTag); }
