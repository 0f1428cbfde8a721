#pragma once
// An audio source: plays one clip on its object, once or looping, at a volume.
//
//   clip         the clip to play; none (or an empty clip, one whose file did not decode)
//                plays nothing and reports nothing
//   volume       linear gain, 0 to 1 (values outside are clamped when they reach the device);
//                read by the audio system once per frame, after the routines and the
//                after-frame steps, so a fade that writes it every frame is heard every frame
//   loop         start again at the end of the clip
//   playOnAwake  play whenever the source becomes enabled and active (so at scene start)
//
// Sound is 2D: every source plays at the listener, whatever its position. Disabling the
// source or deactivating its object stops it. Without an audio system in the world nothing
// plays and IsPlaying stays false.

#include "engine/assets/Asset.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;

    // Starts the clip from its beginning (again, when it plays already). On a disabled source
    // or an inactive object: a warning, and nothing plays.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip (0 when it does not play).
    double Time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<AudioSource>& type);
};

}  // namespace Engine
