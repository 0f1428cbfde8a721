/*
 * Sets the Moon's line, label and body to the flag, resets two scales, and then locks or unlocks
 * switches. The objects are set before the switch list is walked.
 */
#include "app/layers/MoonOverlay.h"

#include "app/tour/TourOverlays.h"
#include "app/ui/SwitchList.h"

#include "engine/scene/World.h"

namespace {

const std::string kEarthPanel = SwitchList::BodyInstanceName("Earth");

void Interlock() {
    int n = 0;
    SwitchList::ForEach(SwitchList::All(), [&n](Levrin::ToggleButton& toggle) {
        if (SwitchList::BelongsTo(toggle, kEarthPanel)) ++n;
        // The count carries over from one panel to the next: switches listed before the first
        // Earth one meet n = 0 and are locked, while those of another panel that follow the second
        // Earth switch meet n = 2 and are left alone.
        if (n != 2 && n != 3 && n != 5) SwitchList::SwitchOffAndLock(toggle);
    });
}

void UnlockAll() {
    SwitchList::ForEach(SwitchList::All(), [](Levrin::ToggleButton& toggle) { SwitchList::UnlockAndSwitchOff(toggle); });
}

}  // namespace

void MoonOverlay::Toggle(const Engine::World& world, bool newValue, bool panelInterlock) {
    using namespace TourOverlays;
    Engine::SceneObject* orbit = First(world, "Orbit_Moon");
    Engine::SceneObject* moon = First(world, "Body_Moon");
    Engine::SceneObject* label = First(world, "Label_Moon");

    SetLineEnabled(orbit, newValue);
    SetAlpha(label, newValue ? 1.0f : 0.0f);
    SetRendererEnabled(moon, newValue);
    ResetEarthAndMoonScale(world);
    if (newValue) {
        if (panelInterlock) Interlock();
        return;
    }
    if (panelInterlock) UnlockAll();
    HideKirra4(world);
}
