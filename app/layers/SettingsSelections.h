#pragma once
// The handlers of the settings window's four switches. Each is bound with the switch's new
// state as newValue; objects are every active object with the tag at the moment of the call
// (objects made later keep what they show), and a tagged object without the component that
// a handler sets is skipped, as is a tag the scene does not define.
//
// FrictionSelection: every "XRRig" object's GrabMovement gets inertia on and
//                     true   acceleration factor 0.98, velocity factor 5, threshold 0.02
//                            (a release coasts five times as far per frame and slows by 2 %
//                            per frame until it is slower than 0.02 units per second)
//                     false  1, 1 and 0 (a release coasts at constant speed until the next
//                            drag);
//                     a coast under way keeps its velocity and goes on with the new factors.
// InfoVisibilitySelection: every "InfoWindow" object's canvas-group alpha 1 or 0 (nothing
//                     else of the windows changes).
// LabelVisibilitySelection, OrbitVisibilitySelection: VisibilitySwitches::Labels and
//                     Orbits, with the Moon rule (the fifth Earth-panel switch on shows the
//                     Moon's label or orbit).

#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class FrictionSelection : public Engine::Component {
public:
    void Toggle_Changed(bool newValue);
    static void Reflect(Engine::TypeBuilder<FrictionSelection>& type);
};

class InfoVisibilitySelection : public Engine::Component {
public:
    void Toggle_Changed(bool newValue);
    static void Reflect(Engine::TypeBuilder<InfoVisibilitySelection>& type);
};

class LabelVisibilitySelection : public Engine::Component {
public:
    void Toggle_Changed(bool newValue);
    static void Reflect(Engine::TypeBuilder<LabelVisibilitySelection>& type);
};

class OrbitVisibilitySelection : public Engine::Component {
public:
    void Toggle_Changed(bool newValue);
    static void Reflect(Engine::TypeBuilder<OrbitVisibilitySelection>& type);
};
