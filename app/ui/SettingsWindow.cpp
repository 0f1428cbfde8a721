/*
 * Opens and closes the window through its object's active flag, and hides it at start.
 */
#include "app/ui/SettingsWindow.h"

#include "engine/scene/SceneObject.h"

bool SettingsWindow::Active() const { return GetSceneObject().ActiveSelf(); }

void SettingsWindow::SetActive(bool active) {
    // Set before activation, so a Start that follows from it leaves the window open.
    shownOrHidden = true;
    GetSceneObject().SetActive(active);
}

void SettingsWindow::ToggleActive() { SetActive(!Active()); }

ENGINE_REGISTER_COMPONENT(SettingsWindow);

void SettingsWindow::Start() {
    if (!shownOrHidden) SetActive(false);
}
