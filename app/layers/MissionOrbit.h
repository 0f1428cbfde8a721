#pragma once
// The mission-orbit overlays of the Jupiter and Mercury panels and the interlock of their
// panel, shared by the JUICE and BepiColombo switch handlers. Each runs only when the scene
// defines the tag (SwitchList::DoesTagExist); otherwise nothing changes and no switch is
// touched.
//
// Show(tag, panel): every active object with the tag whose VLineRenderer is off gets its
//   line renderer, then its mesh renderer, enabled (one whose line is already on keeps its
//   mesh renderer as it is); then the switch list is walked with a position k counting the
//   switches of the body panel `panel` (a body instance name) from 0: the panel switches at
//   k = 3 and from k = 7 on are switched off and locked; other panels are neither counted
//   nor touched.
// Hide(tag, panel): every active object with the tag whose line is on gets its line
//   renderer, then its mesh renderer, disabled; then every switch of the panel, in list
//   order, is unlocked and switched off.
// The flags of the switches are read when the walk reaches them; clicks inside the walk
// run their handlers at once (SwitchList).

#include <string_view>

namespace Engine {
class World;
}  // namespace Engine

class MissionOrbit {
public:
    // Sets the line renderer, then the mesh renderer, of every active object with the tag
    // whose line is in the other state, writing `logLine` (when given) as an info line for
    // each object changed.
    static void SetLines(const Engine::World& world, std::string_view tag, bool shown, const char* logLine = nullptr);
    static void Show(const Engine::World& world, std::string_view tag, std::string_view panel);
    static void Hide(const Engine::World& world, std::string_view tag, std::string_view panel);
};
