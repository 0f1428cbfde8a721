/*
 * Forwards a pair of scene-bound handlers to MissionOrbit, one showing the BepiColombo orbit and
 * one hiding it, both for the same tag and panel.
 */
#include "app/layers/BepiVisibilityToggle.h"

#include "app/layers/MissionOrbit.h"
#include "app/ui/SwitchList.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr const char* kTag = "Orbit_BepiColombo";
// Computed during static initialisation, so BodyInstanceName must not rely on globals of another
// source file being ready.
const std::string kPanel = SwitchList::BodyInstanceName("Mercury");

}  // namespace

void BepiVisibilityToggle::Reflect(Engine::TypeBuilder<BepiVisibilityToggle>& type) { type.Operation("Toggle", &BepiVisibilityToggle::Toggle); }

void BepiVisibilityToggleOff::Reflect(Engine::TypeBuilder<BepiVisibilityToggleOff>& type) {
    type.Operation("Toggle", &BepiVisibilityToggleOff::Toggle);
}

ENGINE_REGISTER_COMPONENT(BepiVisibilityToggle);
ENGINE_REGISTER_COMPONENT(BepiVisibilityToggleOff);

void BepiVisibilityToggle::Toggle(bool /*tog*/) { MissionOrbit::Show(GetSceneObject().GetWorld(), kTag, kPanel); }

// Must pass the same tag and panel as the show handler; otherwise the switches locked there would
// not be the ones released here.
void BepiVisibilityToggleOff::Toggle(bool /*tog*/) { MissionOrbit::Hide(GetSceneObject().GetWorld(), kTag, kPanel); }

bool BepiVisibilityToggle::DoesTagExist(std::string aTag) { return SwitchList::DoesTagExist(aTag); }

bool BepiVisibilityToggleOff::DoesTagExist(std::string aTag) { return SwitchList::DoesTagExist(aTag); }
