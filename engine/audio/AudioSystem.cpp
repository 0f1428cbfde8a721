/*
 * Connects audio sources to the voices of a sound device. A source's Play, Stop and queries look
 * up the current world's system, which keeps one entry per source with a voice, holding the voice
 * and the volume and loop flag last sent to the device. Play creates or reuses the entry; Render
 * then compares it with the source's fields, sends what differs and releases voices that have
 * ended. Without a system the calls do nothing and the queries return false or 0.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

namespace {

float DeviceVolume(float volume) { return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f; }  // NaN gives 0

}  // namespace

AudioSystem::AudioSystem(World& w, std::unique_ptr<AudioBackend> device) : world(w), backend(std::move(device)) {
    world.AddSystem(this);
}

AudioSystem::~AudioSystem() {
    world.RemoveSystem(this);
    // Runs in the destructor body because the backend member, destroyed after it, must still exist
    // to take back its voices.
    for (const Entry& entry : entries) backend->DestroyVoice(entry.voice);
}

AudioSystem* AudioSystem::Current() {
    return World::HasCurrent() ? World::Current().FindSystem<AudioSystem>() : nullptr;
}

AudioSystem::Entry* AudioSystem::Find(const AudioSource& source) {
    for (Entry& entry : entries) {
        // The address alone is not enough: a new source could occupy the memory of a destroyed
        // one, so the Ref must still resolve to it too.
        if (entry.key == &source && entry.source.Get() == &source) return &entry;
    }
    return nullptr;
}

const AudioSystem::Entry* AudioSystem::Find(const AudioSource& source) const {
    return const_cast<AudioSystem*>(this)->Find(source);
}

void AudioSystem::Play(AudioSource& source) {
    Entry* entry = Find(source);
    if (entry == nullptr) {
        entries.push_back(Entry{&source, Ref<AudioSource>(&source), backend->CreateVoice()});
        // Taken after push_back, which may have moved the entries to new memory.
        entry = &entries.back();
    }
    entry->volume = DeviceVolume(source.volume);
    entry->loop = source.loop;
    // A source that already has an entry restarts on the same voice. The entry's volume and loop
    // match what is sent here, so Render sends nothing until a field changes.
    backend->Play(entry->voice, source.clip.Shared(), entry->loop, entry->volume);
}

void AudioSystem::Stop(AudioSource& source) {
    for (size_t i = 0; i < entries.size(); ++i) {
        // Compares the address only, so the entry is found whether or not its Ref still resolves.
        if (entries[i].key == &source) {
            Release(i);
            return;
        }
    }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    const Entry* entry = Find(source);
    return entry != nullptr && backend->IsPlaying(entry->voice);
}

double AudioSystem::PlaybackTime(const AudioSource& source) const {
    const Entry* entry = Find(source);
    return entry != nullptr ? backend->PlaybackTime(entry->voice) : 0.0;
}

void AudioSystem::Release(size_t index) {
    backend->Stop(entries[index].voice);
    backend->DestroyVoice(entries[index].voice);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioSystem::Render() {
    // Comes before the loop, so a clip that ends within this step loses its voice in the same
    // frame.
    backend->Advance(static_cast<double>(world.GetClock().unscaledDeltaTime));
    for (size_t i = 0; i < entries.size();) {
        Entry& entry = entries[i];
        const AudioSource* source = entry.source.Get();
        if (source == nullptr || !backend->IsPlaying(entry.voice)) {
            // Release erases the entry, which invalidates the reference above and moves the next
            // entry to index i; hence continue without ++i.
            Release(i);
            continue;
        }
        const float volume = DeviceVolume(source->volume);
        // Compares clamped values: a field going from 1.5 to 2 stays at 1 for the device and sends
        // nothing.
        if (volume != entry.volume) {
            entry.volume = volume;
            backend->SetVolume(entry.voice, volume);
        }
        if (source->loop != entry.loop) {
            entry.loop = source->loop;
            backend->SetLoop(entry.voice, entry.loop);
        }
        ++i;
    }
}

// ---------------------------------------------------------------- AudioSource

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Cannot play the audio source " + ToString() + ": it is disabled or its object is inactive");
        return;
    }
    if (AudioSystem* system = AudioSystem::Current()) system->Play(*this);
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Current()) system->Stop(*this);
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = AudioSystem::Current();
    return system != nullptr && system->IsPlaying(*this);
}

double AudioSource::Time() const {
    const AudioSystem* system = AudioSystem::Current();
    return system != nullptr ? system->PlaybackTime(*this) : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// After OnDisable has released the voice, this second Stop finds no entry and does nothing.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine

ENGINE_REGISTER_COMPONENT(Engine::AudioSource);
