#pragma once
// The base of user-interface controls that take input: buttons, sliders and toggles.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectTransform;

class Selectable : public Component {
public:
    // The control's own flag.
    bool interactable = true;

    // Whether the control takes input now: its own flag, the canvas groups above it, and
    // the component enabled on an active object.
    bool IsInteractable() const;

    RectTransform& GetRectTransform() const;
    void Awake() override;

    static void Reflect(TypeBuilder<Selectable>& type) { type.Field("interactable", &Selectable::interactable); }
};

}  // namespace Engine
