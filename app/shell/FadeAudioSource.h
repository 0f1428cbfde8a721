#pragma once
// Volume fades of the audio source on the same object: FadeIn ramps the volume up to
// maxVolume over fadeInDuration, FadeOut down to 0 over fadeOutDuration (seconds of game
// time). The scenes bind the two operations to their events.
//
// A fade is a routine of this component (engine/scene/Routine.h): its first step runs inside
// the call, and it stops for good when the component or its object is destroyed or the
// object becomes inactive (the volume stays where it is). Each step adds the frame's scaled
// delta time to the elapsed time and writes start + (target - start) * clamp01(elapsed /
// duration), the start being the volume when the fade began; so the first volume is written
// at once, with that frame's delta time already added, and the last write, in the frame in
// which the elapsed time first reaches the duration, is the target. A fade with a duration
// of 0 or below writes the target at once and ends. Fades only change the volume, never
// start or stop playback, and do not cancel one another: fades that run together each write
// their own value every frame.

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

class FadeAudioSource : public Engine::Component {
public:
    float fadeInDuration = 1.0f;   // seconds
    float fadeOutDuration = 2.0f;  // seconds
    float maxVolume = 0.3f;        // 0 to 1
    // The audio source on the same object; taken on creation.
    Engine::Ref<Engine::AudioSource> audioSource;

    // While the object is active in the hierarchy, starts a fade to maxVolume over
    // fadeInDuration; otherwise does nothing.
    void FadeIn();
    // The same to 0 over fadeOutDuration.
    void FadeOut();

    // A fade of the source's volume to targetVolume over duration seconds, not started: the
    // caller starts it on a component of its choice. A source that is gone ends the fade.
    static Engine::Routine StartFade(Engine::AudioSource* audioSource, float duration, float targetVolume);

    void Awake() override;

    static void Reflect(Engine::TypeBuilder<FadeAudioSource>& type);

private:
    void Fade(float duration, float targetVolume);
};
