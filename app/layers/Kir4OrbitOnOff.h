#pragma once
// The Earth panel's switch of the Kirra4 orbit. Every call flips, whatever the flag: each
// active object tagged "Orbit_Kir4", in lookup order, turns its VLineRenderer off when it is
// on and on when it is off, and every active "Label_Kir4" takes alpha 0 or 1 with it, so the
// labels end with the alpha set for the last orbit. The labels and orbits are looked up once,
// at the start of the call. An orbit object without a line renderer is skipped; an undefined
// tag finds nothing.
//
// Hide is the switch's off side: every Kirra4 orbit line off and every label at alpha 0,
// whatever they show. A travel hides the orbit before it clicks the switch off, and a flip
// there would show it again beside a switch that reads off.

#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class Kir4OrbitOnOff : public Engine::Component {
public:
    void Toggle_Changed(bool newValue);
    void Hide();

    // Scene-bound: Toggle_Changed, Hide.
    static void Reflect(Engine::TypeBuilder<Kir4OrbitOnOff>& type);
};
