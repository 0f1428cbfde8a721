#pragma once
// The settings window: a panel beside the main time panel that a button opens and closes
// and that closes whenever the main panel is shown or hidden (GlobalUIPanel).
//
// The scene leaves the window active at load so that its before-the-first-frame step runs
// and hides it. That step hides the window only while nobody has opened or closed it yet:
// when the main panel closed the window before the window's own first frame, the step is
// deferred by the engine to the window's first showing and must not close it again.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"

class SettingsWindow : public Engine::Component {
public:
    // Whether the window's own object is set active (its own flag, whatever its parents are).
    bool Active() const;
    void SetActive(bool active);
    // Bound in the scene to the button that opens and closes the window.
    void ToggleActive();

    void Start() override;

    static void Reflect(Engine::TypeBuilder<SettingsWindow>& type) {
        type.Operation("SetActive", &SettingsWindow::SetActive).Operation("ToggleActive", &SettingsWindow::ToggleActive);
    }

private:
    bool shownOrHidden = false;  // SetActive has run at least once
};
