#pragma once
// The audio system: the world's sound device and the voices of its playing sources.
//
// AudioSource::Play gives the source a voice on the device; once per frame, in the output
// step (see engine/scene/World.h), the system hands each playing source's volume and loop
// flag to the device when they changed, advances the device's clock by the real frame time
// (for the null device) and drops the voices whose clip has ended.
//
// Headless runs and tests use the null device (NullAudioBackend); the window app opens the
// machine's default sound device (OpenAlAudio.h) and falls back to the null device, with one
// warning line, when there is none.

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioSource;

class AudioSystem : public WorldSystem {
public:
    // The system adds itself to the world and removes itself when destroyed.
    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of the current world; none when there is none.
    static AudioSystem* Current();

    AudioBackend& Backend() { return *backend; }
    const AudioBackend& Backend() const { return *backend; }

    // Used by AudioSource.
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    double PlaybackTime(const AudioSource& source) const;
    // Sources with a voice (playing, or ended in this frame).
    size_t VoiceCount() const { return entries.size(); }

    void Render() override;

private:
    struct Entry {
        const AudioSource* key = nullptr;
        Ref<AudioSource> source;
        VoiceId voice = 0;
        float volume = 0.0f;
        bool loop = false;
    };
    Entry* Find(const AudioSource& source);
    const Entry* Find(const AudioSource& source) const;
    void Release(size_t index);

    World& world;
    std::unique_ptr<AudioBackend> backend;
    std::vector<Entry> entries;
};

}  // namespace Engine
