#pragma once
// Audio clips: decoded sound, held as 32-bit float samples interleaved by channel (one to
// eight channels). As assets (type "Engine.AudioClip") they are WAV, Ogg Vorbis, FLAC or
// any other file that libsndfile reads, decoded whole when the file is loaded.
//
// A file that cannot be decoded is a load error naming the file; the clip is then empty
// (no frames), and a source that plays it stays silent.

#include "engine/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip : public Asset {
public:
    static constexpr bool readsWholeFile = true;
    static constexpr int kMaxChannels = 8;

    AudioClip();
    // A clip of the given samples (interleaved; the count is a multiple of channels).
    AudioClip(std::vector<float> samples, int channels, int sampleRate, std::string_view name = {});

    // Unique for the run: tells clips apart for back ends that keep decoded buffers.
    uint64_t Id() const { return id; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    // Samples per channel.
    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    // Seconds.
    double Length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    bool Empty() const { return samples.empty(); }
    const std::vector<float>& Samples() const { return samples; }

    // Decodes the bytes of a sound file; false with error set (and the clip left as it was)
    // when they are not sound that libsndfile reads.
    bool Decode(const std::string& bytes, std::string& error);

    void ReadFile(const std::string& bytes, ReadContext& context) override;

private:
    uint64_t id;
    std::vector<float> samples;
    int channels = 1;
    int sampleRate = 44100;
};

}  // namespace Engine
