/*
 * Couples a UI toggle to a visual and a sound: Start subscribes to the toggle, OnToggleChanged
 * passes each change on, and OnDestroy unsubscribes.
 */
#include "app/tour/TourLayer.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"

void TourLayer::Reflect(Engine::TypeBuilder<TourLayer>& type) {
    type.Field("toggle", &TourLayer::toggle)
        .Field("audioSource", &TourLayer::audioSource)
        .Field("visual", &TourLayer::visual)
        .Operation("ToggleOnOff", &TourLayer::ToggleOnOff);
}

ENGINE_REGISTER_COMPONENT(TourLayer);

void TourLayer::Start() {
    Engine::Toggle* target = toggle.Get();
    if (target == nullptr) return;
    // Kept apart from the public toggle field, so that OnDestroy removes the listener from the
    // toggle it was added to even if the field has been reassigned.
    listened = target;
    listener = target->onValueChanged.AddListener([this](const bool& isOn) { OnToggleChanged(isOn); });
    // Comes after subscribing, so that a toggle that starts on passes through OnToggleChanged and
    // its visual is hidden.
    target->SetIsOn(false);
}

void TourLayer::OnDestroy() {
    if (Engine::Toggle* target = listened.Get()) target->onValueChanged.RemoveListener(listener);
}

void TourLayer::OnToggleChanged(bool isOn) {
    if (Engine::SceneObject* shown = visual.Get()) shown->SetActive(isOn);
    Engine::AudioSource* sound = audioSource.Get();
    if (sound == nullptr) return;
    if (isOn) {
        sound->Play();
    } else {
        sound->Stop();
    }
}

void TourLayer::ToggleOnOff() {
    if (Engine::Toggle* target = toggle.Get()) target->SetIsOn(!target->IsOn());
}
