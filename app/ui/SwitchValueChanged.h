#pragma once
// A switch's state as a value for the handlers bound to it. The switch's own click event
// passes no value, so a handler that takes a flag would always receive the one fixed in its
// binding; a switch whose handlers take its state binds ToggleValueChanged to its click, and
// the handlers to onValueChanged with the event's value ("dynamic": true).
//
// ToggleValueChanged raises onValueChanged with the switch's IsOn, which already holds the
// state after the click; without a switch nothing is raised. Main thread only.

#include "engine/assets/SceneEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Levrin {
class ToggleButton;
}  // namespace Levrin

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class SwitchValueChanged : public Engine::Component {
public:
    Engine::Ref<Levrin::ToggleButton> toggle;  // the switch whose state is passed on
    Engine::SceneBoolEvent onValueChanged;

    // Bound to the switch's click.
    void ToggleValueChanged();

    // Stored fields: toggle, onValueChanged; scene-bound: ToggleValueChanged.
    static void Reflect(Engine::TypeBuilder<SwitchValueChanged>& type);
};
