/*
 * Simulates playback without producing sound: each voice is a record whose position moves only
 * when Advance is called. Play sets the clip and rewinds, and Advance then loops or ends it. Calls
 * with an unknown voice id change nothing, and queries for one return false or 0.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <cmath>

namespace Engine {

VoiceId NullAudioBackend::CreateVoice() {
    const VoiceId id = next++;
    voices[id];
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { voices.erase(voice); }

void NullAudioBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    Voice& v = it->second;
    v.clip = clip;
    v.loop = loop;
    v.volume = volume;
    v.position = 0.0;
    // Advance relies on this: a playing voice has a clip, so it can read the length without a null
    // check.
    v.playing = clip != nullptr && !clip->Empty();
    ++v.plays;
}

void NullAudioBackend::Stop(VoiceId voice) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    it->second.playing = false;
    it->second.position = 0.0;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.loop = loop;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && v->playing;
}

double NullAudioBackend::PlaybackTime(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? v->position : 0.0;
}

void NullAudioBackend::Advance(double seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(seconds > 0.0)) return;
    for (auto& [id, v] : voices) {
        if (!v.playing) continue;
        const double length = v.clip->Length();
        v.position += seconds;
        if (v.position < length) continue;
        if (v.loop && length > 0.0) {
            // Keeps the overshoot, even across several loops: a 2 second clip at 1.5 advanced by 5
            // reaches 6.5 and continues at 0.5.
            v.position = std::fmod(v.position, length);
        } else {
            v.playing = false;
            v.position = 0.0;
        }
    }
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

}  // namespace Engine
