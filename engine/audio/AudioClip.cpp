/*
 * Turns the bytes of a sound file into interleaved float samples, or wraps samples made by the
 * caller. ReadFile passes the bytes to Decode, which lets libsndfile pull them through the Memory
 * callbacks; these share one MemoryFile on Decode's stack. The clip's fields are assigned last,
 * once the whole sound has been read without error.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Engine {

namespace {

// Atomic, so clips constructed on different threads still get different ids.
std::atomic<uint64_t> nextClipId{1};

// libsndfile reads the bytes in memory through these callbacks.
struct MemoryFile {
    // Borrowed: the string must outlive the SNDFILE that reads it.
    const std::string* bytes = nullptr;
    sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes->size());
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = file->position;
    if (whence == SEEK_END) base = size;
    const sf_count_t target = base + offset;
    // The end itself is a valid position; a target past it or below 0 fails and leaves position
    // unchanged.
    if (target < 0 || target > size) return -1;
    file->position = target;
    return file->position;
}

sf_count_t MemoryRead(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes->size());
    // Limits the copy to the bytes that remain: with size 100 and position 90, a request for 64
    // copies 10 and the next one returns 0.
    const sf_count_t n = std::clamp<sf_count_t>(size - file->position, 0, std::max<sf_count_t>(count, 0));
    if (n > 0) std::memcpy(destination, file->bytes->data() + file->position, static_cast<size_t>(n));
    file->position += n;
    return n;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

}  // namespace

AudioClip::AudioClip() : id(nextClipId++) {}

AudioClip::AudioClip(std::vector<float> clipSamples, int clipChannels, int clipSampleRate, std::string_view clipName)
    : id(nextClipId++),
      samples(std::move(clipSamples)),
      channels(std::clamp(clipChannels, 1, kMaxChannels)),
      sampleRate(clipSampleRate > 0 ? clipSampleRate : 44100) {
    // Drops an incomplete last frame: 7 samples in 2 channels become 6. The clamped member is at
    // least 1, so the modulo cannot divide by zero.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    SetName(std::string(clipName));
}

bool AudioClip::Decode(const std::string& bytes, std::string& error) {
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    MemoryFile file{&bytes, 0};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (sound == nullptr) {
        error = std::string("not a sound file that can be decoded (") + sf_strerror(nullptr) + ")";
        return false;
    }
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate <= 0 || info.frames < 0) {
        error = "unsupported sound: " + std::to_string(info.channels) + " channels at " +
                std::to_string(info.samplerate) + " Hz";
        sf_close(sound);
        return false;
    }
    // Ogg streams may not know their length: read until the end.
    std::vector<float> decoded;
    std::vector<float> block(static_cast<size_t>(4096 * info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_float(sound, block.data(), 4096);
        if (frames <= 0) break;
        // The read counts frames, not floats: a last stereo read of 1808 frames adds 3616 samples.
        decoded.insert(decoded.end(), block.begin(), block.begin() + frames * info.channels);
    }
    // Zero frames can mean the end or an error, so the status decides. It and the message must be
    // taken before sf_close frees the handle.
    const int status = sf_error(sound);
    const std::string message = sf_strerror(sound);
    sf_close(sound);
    if (status != SF_ERR_NO_ERROR) {
        error = "the sound data is damaged (" + message + ")";
        return false;
    }
    samples = std::move(decoded);
    channels = info.channels;
    sampleRate = info.samplerate;
    return true;
}

void AudioClip::ReadFile(const std::string& bytes, ReadContext& context) {
    std::string error;
    if (!Decode(bytes, error)) context.Error(error);
}

}  // namespace Engine

ENGINE_REGISTER_ASSET_TYPE(Engine::AudioClip);
