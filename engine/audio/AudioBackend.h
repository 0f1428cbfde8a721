#pragma once
// What plays sound: the null device (headless runs and tests) or a real one (OpenAL Soft).
//
// A voice plays one clip at a time, from its start, once or looping, at a volume from 0 to
// 1 (a linear gain). The audio system makes one voice per playing source and tells the back
// end every change; the back end owns how the voice is mixed.

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class AudioClip;

using VoiceId = uint32_t;  // 0 names no voice

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string Describe() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Starts the clip from its beginning (an empty clip plays nothing).
    virtual void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // Whether the voice still plays (a clip played once ends by itself).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual double PlaybackTime(VoiceId voice) const = 0;
    // Real time that passed since the last call, for a back end without a clock of its own.
    virtual void Advance(double seconds) { (void)seconds; }
};

}  // namespace Engine
