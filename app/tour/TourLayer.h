#pragma once
// A self-contained layer switch: an engine UI toggle shows one visual object and plays one
// sound while it is on.
//
// Before the first frame it starts listening to the toggle's changes and sets the toggle off
// (a toggle that was on raises the change; one already off raises nothing). On every change
// the visual is active exactly while the toggle is on; turning on plays the audio source,
// turning off stops it. ToggleOnOff flips the toggle, which raises the change. Missing
// pieces skip their step.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class AudioSource;
class SceneObject;
class Toggle;
template <class T>
class TypeBuilder;
}  // namespace Engine

class TourLayer : public Engine::Component {
public:
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<Engine::SceneObject> visual;

    // Editor command: flips the toggle.
    void ToggleOnOff();

    void Start() override;
    void OnDestroy() override;

    // Stored fields: toggle, audioSource, visual; scene-bound: ToggleOnOff.
    static void Reflect(Engine::TypeBuilder<TourLayer>& type);

private:
    void OnToggleChanged(bool isOn);

    Engine::Ref<Engine::Toggle> listened;  // the toggle whose changes this listens to
    uint64_t listener = 0;
};
