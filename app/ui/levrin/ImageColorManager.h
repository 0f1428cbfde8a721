#pragma once
// Demonstration: three switches as a radio group that colour an image. While enabled it
// joins the Clicked events of its switches: when one turns on, each other one that is on is
// clicked off and the image takes the turned-on switch's BackgroundColorOn; when one turns
// off and none is on, the image becomes white. No scene of the app uses it.

#include "app/ui/levrin/ToggleButton.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <array>

namespace Engine {
class UIImage;
}  // namespace Engine

namespace Levrin {

class ImageColorManager : public Engine::Component {
public:
    Engine::Ref<ToggleButton> redToggleButton;
    Engine::Ref<ToggleButton> greenToggleButton;
    Engine::Ref<ToggleButton> blueToggleButton;
    Engine::Ref<Engine::UIImage> imageToColor;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<ImageColorManager>& type);

private:
    void OnToggleClicked(ToggleButton& sender, const ToggleButtonClickedEventArgs& args);
    std::array<Engine::Ref<ToggleButton>, 3> Buttons() const { return {redToggleButton, greenToggleButton, blueToggleButton}; }

    struct Joined {
        Engine::Ref<ToggleButton> button;
        ToggleButtonClickedEvent::Id id = 0;
    };
    std::array<Joined, 3> joined;
};

}  // namespace Levrin
