#pragma once
// A button: a click raises onClick while the button is interactable.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent0 onClick;

    // A click from code or a pointer: raises onClick when interactable.
    void Click();
    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace Engine
