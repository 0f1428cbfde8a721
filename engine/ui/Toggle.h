#pragma once
// A toggle: an on/off state; a click flips it while the toggle is interactable, and
// onValueChanged is raised with the new state whenever the state changes (never for a
// click or a set that leaves the state as it was). Its graphic (the check mark, may be
// unset) is shown (enabled) while the toggle is on and hidden while it is off.

#include "engine/assets/Reflect.h"
#include "engine/assets/SceneEvent.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    SceneBoolEvent onValueChanged;
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnEnable() override;

    static void Reflect(TypeBuilder<Toggle>& type);

private:
    void Set(bool value, bool notify);
    void ShowGraphic() const;

    bool isOn = false;
};

}  // namespace Engine
