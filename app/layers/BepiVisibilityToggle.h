#pragma once
// The BepiColombo orbit switch of the Mercury panel (MissionOrbit with the tag "Orbit_BepiColombo" and
// the panel "AstroBody (Satellite (Mercury))"):
//   BepiVisibilityToggle::Toggle     shows the orbit, then switches off and locks the panel's
//       switches at positions 3 and 7 onward (counted from 0);
//   BepiVisibilityToggleOff::Toggle  hides it, then unlocks and switches off every switch of the
//       panel.
// The flag is not used; both run in every scene and change nothing when the scene does not
// define the tag.

#include "engine/scene/Component.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class BepiVisibilityToggle : public Engine::Component {
public:
    void Toggle(bool tog);
    // Whether the scene defines the tag (SwitchList::DoesTagExist).
    static bool DoesTagExist(std::string aTag);

    // Scene-bound: Toggle.
    static void Reflect(Engine::TypeBuilder<BepiVisibilityToggle>& type);
};

class BepiVisibilityToggleOff : public Engine::Component {
public:
    void Toggle(bool tog);
    static bool DoesTagExist(std::string aTag);

    // Scene-bound: Toggle.
    static void Reflect(Engine::TypeBuilder<BepiVisibilityToggleOff>& type);
};
