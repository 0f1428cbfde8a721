/*
 * Switches the panel's object on or off, with toggling routed through SetActive so that it closes
 * the settings window too.
 */
#include "app/ui/GlobalUIPanel.h"

#include "app/ui/SettingsWindow.h"
#include "engine/scene/SceneObject.h"

bool GlobalUIPanel::Active() const { return GetSceneObject().ActiveSelf(); }

void GlobalUIPanel::SetActive(bool state) {
    GetSceneObject().SetActive(state);
    if (SettingsWindow* settings = additionalSettings.Get()) settings->SetActive(false);
}

// Reads the object's own flag, so a panel set active under an inactive parent toggles to hidden.
void GlobalUIPanel::ToggleActive() { SetActive(!Active()); }

ENGINE_REGISTER_COMPONENT(GlobalUIPanel);

void GlobalUIPanel::Reflect(Engine::TypeBuilder<GlobalUIPanel>& type) {
    type.Field("additionalSettings", &GlobalUIPanel::additionalSettings)
        .Operation("SetActive", &GlobalUIPanel::SetActive)
        .Operation("ToggleActive", &GlobalUIPanel::ToggleActive);
}
