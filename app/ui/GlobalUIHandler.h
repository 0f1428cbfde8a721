#pragma once
// The main time panel's component: shows and hides the panel as a whole and closes the
// settings window beside it whenever it does. The "Menu" action (GlobalControl) and the
// phone's double tap toggle it.
//
// The scene leaves the panel active at load; its before-the-first-frame step hides it.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SettingsWindow;

class GlobalUIHandler : public Engine::Component {
public:
    // The settings window; may be unset, then showing and hiding touch no window.
    Engine::Ref<SettingsWindow> additionalSettings;

    // Whether the panel's own object is set active (its own flag, whatever its parents are).
    bool Active() const;
    // Shows (true) or hides the panel, then closes the settings window.
    void SetActive(bool state);
    void ToggleActive();

    void Start() override;

    static void Reflect(Engine::TypeBuilder<GlobalUIHandler>& type);
};
