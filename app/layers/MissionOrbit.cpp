/*
 * Shows or hides the lines of a tagged mission orbit, then sets the switches of one body panel to
 * match. Show and Hide both stop at an undefined tag, change the lines through SetLines, and only
 * then walk the switch list.
 */
#include "app/layers/MissionOrbit.h"

#include "app/line/VLineRenderer.h"
#include "app/tour/TourOverlays.h"
#include "app/ui/SwitchList.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void MissionOrbit::SetLines(const Engine::World& world, std::string_view tag, bool shown, const char* logLine) {
    for (Engine::SceneObject* object : TourOverlays::All(world, tag)) {
        auto* line = object->GetComponent<VLineRenderer>();
        // Objects already in the wanted state are skipped whole, so they write no log line either.
        if (line == nullptr || line->IsEnabled() == shown) continue;
        if (logLine != nullptr) Engine::Log::Info(logLine);
        line->SetEnabled(shown);
        TourOverlays::SetMeshRendererEnabled(object, shown);
    }
}

void MissionOrbit::Show(const Engine::World& world, std::string_view tag, std::string_view panel) {
    if (!SwitchList::DoesTagExist(tag)) return;
    SetLines(world, tag, true);
    int k = 0;
    SwitchList::ForEach(SwitchList::All(), [&k, panel](Levrin::ToggleButton& toggle) {
        if (!SwitchList::BelongsTo(toggle, panel)) return;
        // In a panel of ten switches, positions 3, 7, 8 and 9 are locked, while 0 to 2 and 4 to 6
        // stay as they are.
        if (k == 3 || k >= 7) SwitchList::SwitchOffAndLock(toggle);
        ++k;
    });
}

void MissionOrbit::Hide(const Engine::World& world, std::string_view tag, std::string_view panel) {
    if (!SwitchList::DoesTagExist(tag)) return;
    SetLines(world, tag, false);
    SwitchList::ForEach(SwitchList::BodyPanel(panel), SwitchList::UnlockAndSwitchOff);
}
