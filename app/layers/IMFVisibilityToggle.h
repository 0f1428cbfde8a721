#pragma once
// The interplanetary magnetic field switch of the Sun panel: the field lines are the active
// objects tagged "Orbit_IMF", each with a VLineRenderer and a mesh renderer.
//   IMFVisibilityToggle::Toggle     every field line whose line renderer is off writes the
//       information line "IMFVisibilityToggle: IMF invisible => let's show", then gets its
//       line renderer and its mesh renderer enabled;
//   IMFVisibilityToggleOff::Toggle  every field line whose line renderer is on writes
//       "IMFVisibilityToggle: IMF visible => let's hide", then gets both disabled.
// Lines already in the wanted state write nothing. The flag is not used; no switch is
// touched; an undefined tag changes nothing.

#include "engine/scene/Component.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class IMFVisibilityToggle : public Engine::Component {
public:
    static constexpr const char* ShowLine = "IMFVisibilityToggle: IMF invisible => let's show";
    static constexpr const char* HideLine = "IMFVisibilityToggle: IMF visible => let's hide";

    void Toggle(bool tog);
    // Whether the scene defines the tag (SwitchList::DoesTagExist).
    static bool DoesTagExist(std::string aTag);

    // Scene-bound: Toggle.
    static void Reflect(Engine::TypeBuilder<IMFVisibilityToggle>& type);
};

class IMFVisibilityToggleOff : public Engine::Component {
public:
    void Toggle(bool tog);
    static bool DoesTagExist(std::string aTag);

    // Scene-bound: Toggle.
    static void Reflect(Engine::TypeBuilder<IMFVisibilityToggleOff>& type);
};
