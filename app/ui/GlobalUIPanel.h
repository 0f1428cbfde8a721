#pragma once
// The show-and-hide half of the main time panel: shows and hides the panel as a whole and
// closes the settings window beside it whenever it does. The "Menu" action (GlobalControl)
// and the phone's double tap toggle it through this class.
//
// The panel's component in the scenes is GlobalUIHandler, which derives from this class and
// adds the time display; this half stands below the global control, which toggles it, and
// the display half above it, since it reads the global control's clock.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SettingsWindow;

class GlobalUIPanel : public Engine::Component {
public:
    // The settings window; may be unset, then showing and hiding touch no window.
    Engine::Ref<SettingsWindow> additionalSettings;

    // Whether the panel's own object is set active (its own flag, whatever its parents are).
    bool Active() const;
    // Shows (true) or hides the panel, then closes the settings window.
    void SetActive(bool state);
    void ToggleActive();

    static void Reflect(Engine::TypeBuilder<GlobalUIPanel>& type);
};
