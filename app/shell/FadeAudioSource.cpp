/*
 * Ramps the volume of an audio source over several frames. FadeIn and FadeOut pick a duration and
 * a target, and Fade checks the object and the source before it starts the StartFade routine. That
 * routine uses only its arguments and no member, so it can also run on another component.
 */
#include "app/shell/FadeAudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

void FadeAudioSource::Reflect(Engine::TypeBuilder<FadeAudioSource>& type) {
    type.Field("fadeInDuration", &FadeAudioSource::fadeInDuration)
        .Field("fadeOutDuration", &FadeAudioSource::fadeOutDuration)
        .Field("maxVolume", &FadeAudioSource::maxVolume)
        .Operation("FadeIn", &FadeAudioSource::FadeIn)
        .Operation("FadeOut", &FadeAudioSource::FadeOut);
}

ENGINE_REGISTER_COMPONENT(FadeAudioSource);

void FadeAudioSource::Awake() { audioSource = GetComponent<Engine::AudioSource>(); }

void FadeAudioSource::FadeIn() { Fade(fadeInDuration, maxVolume); }

void FadeAudioSource::FadeOut() { Fade(fadeOutDuration, 0.0f); }

void FadeAudioSource::Fade(float duration, float targetVolume) {
    if (!GetSceneObject().ActiveInHierarchy()) return;
    if (!audioSource) {
        Engine::Log::Warning("FadeAudioSource " + ToString() + " has no audio source on its object to fade");
        return;
    }
    StartRoutine(StartFade(audioSource.Get(), duration, targetVolume));
}

Engine::Routine FadeAudioSource::StartFade(Engine::AudioSource* source, float duration, float targetVolume) {
    // The source can be destroyed while the routine waits, so it is held as a reference and tested
    // again on every pass.
    Engine::Ref<Engine::AudioSource> target(source);
    if (!target) co_return;
    // Written as a negation so that a NaN duration also ends here.
    if (!(duration > 0.0f)) {
        // Without a length there is nothing to ramp: the target is the whole fade.
        target->volume = targetVolume;
        co_return;
    }
    float elapsed = 0.0f;
    const float start = target->volume;
    while (elapsed < duration) {
        if (!target) co_return;
        elapsed += Engine::Time::DeltaTime();
        // The last step usually overshoots, and the clamp makes it land on the target: with
        // duration 1 and elapsed 1.02, t is 1. Halfway from 0.1 to 0.3 the volume is 0.2.
        const float t = Engine::Mathf::Clamp01(elapsed / duration);
        target->volume = start + (targetVolume - start) * t;
        co_await Engine::NextFrame();
    }
}
