/*
 * Keeps up to three switches exclusive and paints one image to match. Enabling subscribes one
 * handler to each switch that is set, clicks come back through that handler, and disabling drops
 * the subscriptions.
 */
#include "app/ui/levrin/ImageColorManager.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/UIImage.h"

namespace Levrin {

void ImageColorManager::Reflect(Engine::TypeBuilder<ImageColorManager>& type) {
    type.Field("redToggleButton", &ImageColorManager::redToggleButton)
        .Field("greenToggleButton", &ImageColorManager::greenToggleButton)
        .Field("blueToggleButton", &ImageColorManager::blueToggleButton)
        .Field("imageToColor", &ImageColorManager::imageToColor);
}

ENGINE_REGISTER_COMPONENT(ImageColorManager);

void ImageColorManager::OnEnable() {
    const auto buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        joined[i] = {};
        if (ToggleButton* button = buttons[i].Get()) {
            joined[i].button = button;
            joined[i].id = button->Clicked.Subscribe(
                [this](ToggleButton& sender, const ToggleButtonClickedEventArgs& args) { OnToggleClicked(sender, args); });
        }
    }
}

void ImageColorManager::OnDisable() {
    for (Joined& j : joined) {
        // Works from the switch stored at subscription, so reassigning a field while enabled still
        // unsubscribes the right one.
        if (ToggleButton* button = j.button.Get()) button->Clicked.Unsubscribe(j.id);
        j = {};
    }
}

void ImageColorManager::OnToggleClicked(ToggleButton& sender, const ToggleButtonClickedEventArgs& args) {
    Engine::UIImage* image = imageToColor.Get();
    if (args.IsOn()) {
        for (const auto& ref : Buttons()) {
            ToggleButton* other = ref.Get();
            // Re-enters this handler: with red on and green just clicked, red's Click calls it
            // with the off state. Green already reads on, so the nested call returns before the
            // white step and the outer call sets green's colour.
            if (other != nullptr && other != &sender && other->IsOn()) other->Click();
        }
        if (image != nullptr) image->SetColor(sender.BackgroundColorOn());
        return;
    }
    for (const auto& ref : Buttons()) {
        if (const ToggleButton* b = ref.Get(); b != nullptr && b->IsOn()) return;
    }
    if (image != nullptr) image->SetColor(ToggleButton::kWhite);
}

}  // namespace Levrin
