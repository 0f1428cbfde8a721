/*
 * Polls the device orientation every frame and rewrites the linked text each time, whether or not
 * the orientation changed.
 */
#include "app/rig/DeviceOrientationDisplay.h"

#include "engine/assets/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

#include <string>

void DeviceOrientationDisplay::Reflect(Engine::TypeBuilder<DeviceOrientationDisplay>& type) {
    type.Field("orientationText", &DeviceOrientationDisplay::orientationText);
}

ENGINE_REGISTER_COMPONENT(DeviceOrientationDisplay);

void DeviceOrientationDisplay::Update() {
    Engine::Text* text = orientationText.Get();
    // Leaves before the orientation is read, so an unset text costs only this lookup.
    if (text == nullptr) return;
    text->SetText(std::string("Device Orientation: ") + Engine::DeviceOrientationName(Engine::Input::Orientation()));
}
