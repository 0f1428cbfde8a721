// Sound clips, decoded from the bytes in memory. Whatever the bytes: a clip that decodes has
// 1 to kMaxChannels channels, a sample rate and whole frames; one that does not leaves an
// error and the clip as it was.

#include "fuzz/support/FuzzCheck.h"

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The Ogg Vorbis decoder under the sound library keeps a block of some broken streams for
// good; the leak is not ours (every clip we open we close) and would stop every run.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Engine::AudioClip clip(std::vector<float>(6, 0.5f), 2, 8000);
    std::string error;
    if (clip.Decode(bytes, error)) {
        Fuzzing::FuzzCheck(clip.Channels() >= 1 && clip.Channels() <= Engine::AudioClip::kMaxChannels,
                           "a decoded clip with a channel count out of range");
        Fuzzing::FuzzCheck(clip.SampleRate() > 0, "a decoded clip without a sample rate");
        Fuzzing::FuzzCheck(clip.Samples().size() % static_cast<size_t>(clip.Channels()) == 0,
                           "a decoded clip ends inside a frame");
    } else {
        Fuzzing::FuzzCheck(!error.empty(), "a failed decode without an error");
        Fuzzing::FuzzCheck(clip.Channels() == 2 && clip.SampleRate() == 8000 && clip.Samples().size() == 6,
                           "a failed decode changed the clip");
    }
    return 0;
}
