#pragma once
// A button: a click raises onClick while the button is interactable.

#include "engine/assets/Reflect.h"
#include "engine/assets/SceneEvent.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    SceneEvent onClick;

    // A click from code or a pointer: raises onClick when interactable.
    void Click();
    void OnPointerClick(const PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Button>& type);
};

}  // namespace Engine
