#pragma once
// The null sound device: plays nothing and keeps each voice's state (clip, volume, loop,
// position), advancing positions by the real frame time, so headless runs and tests see the
// same playing and ending of clips as a real device would.

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>

namespace Engine {

class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool playing = false;
        bool loop = false;
        float volume = 1.0f;
        double position = 0.0;  // seconds into the clip
        int plays = 0;          // Play calls
    };

    std::string Describe() const override { return "null"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    bool IsPlaying(VoiceId voice) const override;
    double PlaybackTime(VoiceId voice) const override;
    void Advance(double seconds) override;

    // The voice's state; none for a voice that does not exist.
    const Voice* Find(VoiceId voice) const;
    size_t VoiceCount() const { return voices.size(); }

private:
    std::map<VoiceId, Voice> voices;
    VoiceId next = 1;
};

}  // namespace Engine
