#pragma once
// The JUICE orbit switch of the Jupiter panel (MissionOrbit with the tag "Orbit_JUICE" and
// the panel "AstroBody (Satellite (Jupiter))"):
//   JUICEVisibilityToggle::Toggle     shows the orbit, then switches off and locks the panel's
//       switches at positions 3 and 7 onward (counted from 0);
//   JUICEVisibilityToggleOff::Toggle  hides it, then unlocks and switches off every switch of the
//       panel.
// The flag is not used; both run in every scene and change nothing when the scene does not
// define the tag.

#include "engine/scene/Component.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class JUICEVisibilityToggle : public Engine::Component {
public:
    void Toggle(bool tog);
    // Whether the scene defines the tag (SwitchList::DoesTagExist).
    static bool DoesTagExist(std::string aTag);

    // Scene-bound: Toggle.
    static void Reflect(Engine::TypeBuilder<JUICEVisibilityToggle>& type);
};

class JUICEVisibilityToggleOff : public Engine::Component {
public:
    void Toggle(bool tog);
    static bool DoesTagExist(std::string aTag);

    // Scene-bound: Toggle.
    static void Reflect(Engine::TypeBuilder<JUICEVisibilityToggleOff>& type);
};
