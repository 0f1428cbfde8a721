#pragma once
// The Moon overlay of the Earth panel's Moon switch: the Moon's orbit line, label and body,
// with the switch interlock across every panel. The switch handlers of the free scene and of
// the tour scene both stand on Toggle; they differ only in when the interlock applies.
//
// Toggle(world, newValue, panelInterlock), each object the first active one with its tag:
//   shown:  the "Orbit_Moon" line on, the "Label_Moon" alpha 1, the "Body_Moon" renderer on,
//           the local scale of "Body_Earth", then of "Body_Moon", (1, 1, 1); then, with the
//           interlock, the switch list is walked with a running count n of the Earth panel's
//           switches met so far (the current one included): every switch met while n is not
//           2, 3 or 5, of whatever panel, is switched off and locked;
//   hidden: the line off, alpha 0, the renderer off, the same two scales; then, with the
//           interlock, every switch of the list is unlocked and switched off; then, always,
//           when the first "Orbit_Kir4" line is on it goes off and the first "Label_Kir4"
//           gets alpha 0.
// A tag the scene does not define, a missing object or a missing component skips its step.

namespace Engine {
class World;
}

class MoonOverlay {
public:
    static void Toggle(const Engine::World& world, bool newValue, bool panelInterlock);
};
