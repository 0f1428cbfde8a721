/*
 * Turns the magnetic field lines on or off through two scene-bound handlers that share one helper,
 * which leaves the work on each line to MissionOrbit.
 */
#include "app/layers/IMFVisibilityToggle.h"

#include "app/layers/MissionOrbit.h"
#include "app/ui/SwitchList.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kTag = "Orbit_IMF";

// The one flag selects both the wanted state and its log text, so the two cannot disagree. Both
// texts come from IMFVisibilityToggle, so hiding is logged under that name too.
void SetFieldLines(const Engine::World& world, bool shown) {
    // Checked before the world is searched, so a scene without the tag ends here.
    if (!SwitchList::DoesTagExist(kTag)) return;
    MissionOrbit::SetLines(world, kTag, shown, shown ? IMFVisibilityToggle::ShowLine : IMFVisibilityToggle::HideLine);
}

}  // namespace

void IMFVisibilityToggle::Reflect(Engine::TypeBuilder<IMFVisibilityToggle>& type) {
    type.Operation("Toggle", &IMFVisibilityToggle::Toggle);
}

void IMFVisibilityToggleOff::Reflect(Engine::TypeBuilder<IMFVisibilityToggleOff>& type) {
    type.Operation("Toggle", &IMFVisibilityToggleOff::Toggle);
}

ENGINE_REGISTER_COMPONENT(IMFVisibilityToggle);
ENGINE_REGISTER_COMPONENT(IMFVisibilityToggleOff);

void IMFVisibilityToggle::Toggle(bool /*tog*/) { SetFieldLines(GetSceneObject().GetWorld(), true); }

void IMFVisibilityToggleOff::Toggle(bool /*tog*/) { SetFieldLines(GetSceneObject().GetWorld(), false); }

bool IMFVisibilityToggle::DoesTagExist(std::string aTag) { return SwitchList::DoesTagExist(aTag); }

bool IMFVisibilityToggleOff::DoesTagExist(std::string aTag) { return SwitchList::DoesTagExist(aTag); }
