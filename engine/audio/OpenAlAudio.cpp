/*
 * Plays clips through OpenAL: each voice owns one source, and each clip in use has one buffer,
 * counted by the voices that hold it and keyed by clip id. Play releases the voice's old buffer,
 * acquires the new clip's buffer, converting the float samples to 16 bits only if no voice holds
 * them yet, and starts the source. AL calls act on the current context, which OpenOpenAlDevice
 * sets before it constructs the back end. Without SOLAR_HAVE_OPENAL, stubs report that there is
 * none.
 */
#include "engine/audio/OpenAlAudio.h"

#if SOLAR_HAVE_OPENAL

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Engine {

namespace {

// NaN and infinities become silence; other samples are clamped before scaling so that the cast
// cannot overflow. 1.0 gives 32767, -1.0 gives -32767 and 2.5 gives 32767.
int16_t ToPcm16(float sample) {
    const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

class OpenAlBackend : public AudioBackend {
public:
    // Takes ownership of both handles; the destructor closes them.
    OpenAlBackend(ALCdevice* openDevice, ALCcontext* openContext) : device(openDevice), context(openContext) {}

    ~OpenAlBackend() override {
        // Sources go first because OpenAL refuses to delete a buffer that is still attached to
        // one. Both deletions need the context, so it is torn down after them, and the device
        // last.
        for (auto& [id, voice] : voices) alDeleteSources(1, &voice.source);
        for (auto& [id, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    std::string Describe() const override {
        const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        return std::string("OpenAL Soft (") + (name != nullptr ? name : "unknown device") + ")";
    }

    VoiceId CreateVoice() override {
        ALuint source = 0;
        // OpenAL keeps an error until it is read, so an old one is cleared here to make the check
        // below speak of this source alone.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("OpenAL: no more sound sources can be made");
            return 0;
        }
        // Every source sounds at the listener: 2D sound.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        // Ids count up from 1 and are not reused, so 0 can mean failure and a stale id finds no
        // voice.
        const VoiceId id = next++;
        voices[id] = Voice{source, 0};
        return id;
    }

    void DestroyVoice(VoiceId id) override {
        auto it = voices.find(id);
        if (it == voices.end()) return;
        alSourceStop(it->second.source);
        // Detaching must come before ReleaseBuffer, which may delete the buffer.
        alSourcei(it->second.source, AL_BUFFER, 0);
        ReleaseBuffer(it->second.clipId);
        alDeleteSources(1, &it->second.source);
        voices.erase(it);
    }

    void Play(VoiceId id, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override {
        auto it = voices.find(id);
        if (it == voices.end()) return;
        Voice& voice = it->second;
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        // Released before the new clip is acquired, so a lone voice replaying its clip frees the
        // buffer and converts the samples again. If a second voice holds it, the count goes 2, 1,
        // 2 and the buffer stays.
        ReleaseBuffer(voice.clipId);
        voice.clipId = 0;
        if (clip == nullptr || clip->Empty()) return;
        const ALuint buffer = AcquireBuffer(*clip);
        if (buffer == 0) return;
        // Set only once a buffer is held; after a null, empty or failed clip it stays 0 and the
        // voice has nothing to release.
        voice.clipId = clip->Id();
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(voice.source, AL_GAIN, volume);
        alSourcePlay(voice.source);
    }

    // The source keeps its buffer and the user count is unchanged; the next Play or DestroyVoice
    // gives it up.
    void Stop(VoiceId id) override {
        if (auto it = voices.find(id); it != voices.end()) alSourceStop(it->second.source);
    }

    void SetVolume(VoiceId id, float volume) override {
        if (auto it = voices.find(id); it != voices.end()) alSourcef(it->second.source, AL_GAIN, volume);
    }

    void SetLoop(VoiceId id, bool loop) override {
        if (auto it = voices.find(id); it != voices.end())
            alSourcei(it->second.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    bool IsPlaying(VoiceId id) const override {
        auto it = voices.find(id);
        if (it == voices.end()) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    double PlaybackTime(VoiceId id) const override {
        auto it = voices.find(id);
        if (it == voices.end()) return 0.0;
        ALfloat seconds = 0.0f;
        alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
        return static_cast<double>(seconds);
    }

private:
    struct Voice {
        ALuint source = 0;
        uint64_t clipId = 0;
    };
    struct Buffer {
        ALuint name = 0;
        // Number of voices whose clipId names this buffer.
        int users = 0;
    };

    ALuint AcquireBuffer(const AudioClip& clip) {
        auto found = buffers.find(clip.Id());
        if (found != buffers.end()) {
            ++found->second.users;
            return found->second.name;
        }
        const int channels = clip.Channels();
        const bool stereo = channels == 2;
        const std::vector<float>& samples = clip.Samples();
        std::vector<int16_t> pcm;
        if (channels <= 2) {
            pcm.reserve(samples.size());
            for (float s : samples) pcm.push_back(ToPcm16(s));
        } else {
            pcm.reserve(static_cast<size_t>(clip.Frames()));
            // Averages each frame into one sample: 0.5, 0.25, 0.25 and 0 give 0.25. The bound
            // leaves out an incomplete last frame.
            for (size_t i = 0; i + static_cast<size_t>(channels) <= samples.size();
                 i += static_cast<size_t>(channels)) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c) sum += samples[i + static_cast<size_t>(c)];
                pcm.push_back(ToPcm16(sum / static_cast<float>(channels)));
            }
        }
        ALuint name = 0;
        alGetError();
        alGenBuffers(1, &name);
        // OpenAL copies the samples, so pcm may be destroyed on return. The check below covers
        // both making and filling the buffer.
        alBufferData(name, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.SampleRate());
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("OpenAL: the clip '" + clip.Name() + "' cannot be handed to the sound device");
            alDeleteBuffers(1, &name);
            return 0;
        }
        buffers[clip.Id()] = Buffer{name, 1};
        return name;
    }

    // Does nothing for an id without a buffer, such as the 0 of a voice that holds no clip. The
    // caller must have detached its source first, as the last release deletes the buffer.
    void ReleaseBuffer(uint64_t clipId) {
        auto it = buffers.find(clipId);
        if (it == buffers.end() || --it->second.users > 0) return;
        alDeleteBuffers(1, &it->second.name);
        buffers.erase(it);
    }

    ALCdevice* device;
    ALCcontext* context;
    std::map<VoiceId, Voice> voices;
    std::map<uint64_t, Buffer> buffers;
    VoiceId next = 1;
};

}  // namespace

bool HaveOpenAl() { return true; }

std::unique_ptr<AudioBackend> OpenOpenAlDevice(const std::string& deviceName, std::string& error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device == nullptr) {
        error = deviceName.empty() ? "no sound device can be opened"
                                   : "the sound device '" + deviceName + "' cannot be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        error = "the sound device cannot mix (no OpenAL context)";
        // A null context means creation failed; otherwise only making it current failed, and it
        // must go before its device is closed.
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace Engine

#else

namespace Engine {

bool HaveOpenAl() { return false; }

std::unique_ptr<AudioBackend> OpenOpenAlDevice(const std::string&, std::string& error) {
    error = "this build has no OpenAL Soft back end";
    return nullptr;
}

}  // namespace Engine

#endif
