#pragma once
// A toggle: an on/off state; a click flips it while the toggle is interactable, and
// onValueChanged is raised with the new state whenever the state changes.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    BoolEvent onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void Set(bool value, bool notify);

    bool isOn = false;
};

}  // namespace Engine
