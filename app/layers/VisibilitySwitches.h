#pragma once
// What the global label and orbit switches show and hide, shared by the settings switches
// of the free scene and the tour scene's own handlers. Objects are every active object with
// the tag at the moment of the call; a tag the scene does not define, or an object without
// the component, is skipped.
//
// Labels(world, true):  alpha 1 for "Label", then "Label_Jupiter", "Label_Jupiter_TopSpot",
//                       "Label_Galilean"; then the Moon rule for "Label_Moon" (alpha 1).
// Labels(world, false): alpha 0 for "Label", "Label_Moon", "Label_Galilean", "Label_Jupiter",
//                       "Label_Jupiter_TopSpot".
// Orbits(world, true):  the VLineRenderer on for "Orbit", then "Orbit_Galilean"; then the Moon
//                       rule for "Orbit_Moon" (line on).
// Orbits(world, false): the line off for "Orbit", "Orbit_Moon", "Orbit_Galilean".
// The label billboards' scale is not touched.
//
// The Moon rule: the switch list is walked with a count that grows by 1 at each switch of the
// Earth panel; at every switch met while the count is 5 and that is on, the Moon's objects
// are shown. So the fifth Earth switch on shows them, and so does any switch of another panel
// on between the fifth and a sixth Earth switch; with fewer than five Earth switches they keep
// what they show.

#include <functional>
#include <string_view>

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

class VisibilitySwitches {
public:
    static void Labels(const Engine::World& world, bool newValue);
    static void Orbits(const Engine::World& world, bool newValue);

    // Calls show for every object tagged tag at each switch that passes the Moon rule.
    static void MoonRule(const Engine::World& world, std::string_view tag,
                         const std::function<void(Engine::SceneObject&)>& show);
};
