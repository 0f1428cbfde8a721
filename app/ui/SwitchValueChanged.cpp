/*
 * Reads a toggle button's state when called and passes it to the bound handlers.
 */
#include "app/ui/SwitchValueChanged.h"

#include "app/ui/levrin/ToggleButton.h"

#include "engine/assets/Reflect.h"

void SwitchValueChanged::Reflect(Engine::TypeBuilder<SwitchValueChanged>& type) {
    type.Field("toggle", &SwitchValueChanged::toggle)
        .Field("onValueChanged", &SwitchValueChanged::onValueChanged)
        .Operation("ToggleValueChanged", &SwitchValueChanged::ToggleValueChanged);
}

ENGINE_REGISTER_COMPONENT(SwitchValueChanged);

void SwitchValueChanged::ToggleValueChanged() {
    const Levrin::ToggleButton* button = toggle.Get();
    if (button == nullptr) return;
    // No earlier state is kept for comparison, so two calls without a change in between raise the
    // same value twice.
    onValueChanged.Invoke(button->IsOn());
}
