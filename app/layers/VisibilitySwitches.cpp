/*
 * Shows or hides labels through their alpha and orbits through their line renderers. Hiding
 * reaches the Moon's objects directly, while showing hands them to MoonRule, which reads the
 * toggles to decide. Nothing is kept between calls, so the result depends on the toggles as they
 * stand at that moment.
 */
#include "app/layers/VisibilitySwitches.h"

#include "app/tour/TourOverlays.h"
#include "app/ui/SwitchList.h"

#include "engine/scene/World.h"

#include <initializer_list>
#include <string>

namespace {

void SetAlphaOfAll(const Engine::World& world, std::initializer_list<const char*> tags, float alpha) {
    for (const char* tag : tags) {
        for (Engine::SceneObject* object : TourOverlays::All(world, tag)) TourOverlays::SetAlpha(object, alpha);
    }
}

void SetLinesOfAll(const Engine::World& world, std::initializer_list<const char*> tags, bool enabled) {
    for (const char* tag : tags) {
        for (Engine::SceneObject* object : TourOverlays::All(world, tag)) TourOverlays::SetLineEnabled(object, enabled);
    }
}

}  // namespace

void VisibilitySwitches::Labels(const Engine::World& world, bool newValue) {
    if (!newValue) {
        SetAlphaOfAll(world, {"Label", "Label_Moon", "Label_Galilean", "Label_Jupiter", "Label_Jupiter_TopSpot"}, 0.0f);
        return;
    }
    // Label_Moon is left to MoonRule; listed here, it would appear even with its switch off.
    SetAlphaOfAll(world, {"Label", "Label_Jupiter", "Label_Jupiter_TopSpot", "Label_Galilean"}, 1.0f);
    MoonRule(world, "Label_Moon", [](Engine::SceneObject& label) { TourOverlays::SetAlpha(&label, 1.0f); });
}

void VisibilitySwitches::Orbits(const Engine::World& world, bool newValue) {
    if (!newValue) {
        SetLinesOfAll(world, {"Orbit", "Orbit_Moon", "Orbit_Galilean"}, false);
        return;
    }
    SetLinesOfAll(world, {"Orbit", "Orbit_Galilean"}, true);
    MoonRule(world, "Orbit_Moon", [](Engine::SceneObject& orbit) { TourOverlays::SetLineEnabled(&orbit, true); });
}

void VisibilitySwitches::MoonRule(const Engine::World& world, std::string_view tag,
                                  const std::function<void(Engine::SceneObject&)>& show) {
    const std::string earthPanel = SwitchList::BodyInstanceName("Earth");
    int count = 0;
    SwitchList::ForEach(SwitchList::All(), [&](Levrin::ToggleButton& toggle) {
        // The count grows before the test, so the fifth Earth switch is itself tested at 5. Tested
        // first, it would be seen at 4.
        if (SwitchList::BelongsTo(toggle, earthPanel)) ++count;
        if (count == 5 && toggle.IsOn()) {
            // This can run several times for one object in a single walk, so show must bear
            // repetition, as setting alpha 1 does.
            for (Engine::SceneObject* object : TourOverlays::All(world, tag)) show(*object);
        }
    });
}
