/*
 * Encodes a clip through libsndfile: the format picks the container and sample coding, the clip's
 * float frames are written in one call, and success needs both a full write and a clean close.
 */
#include "engine/audio/SoundFile.h"

#include "engine/audio/AudioClip.h"

#include <sndfile.h>

namespace Engine {

bool WriteSoundFile(const AudioClip& clip, const std::filesystem::path& file, SoundFileFormat format,
                    std::string& error, double quality) {
    SF_INFO info{};
    info.channels = clip.Channels();
    info.samplerate = clip.SampleRate();
    switch (format) {
        case SoundFileFormat::Wav16:
            info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
            break;
        case SoundFileFormat::WavFloat:
            info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
            break;
        case SoundFileFormat::OggVorbis:
            info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
            break;
    }
    SNDFILE* sound = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (sound == nullptr) {
        // With no handle to ask, sf_strerror(nullptr) gives the reason the open failed.
        error = file.string() + ": cannot be written (" + sf_strerror(nullptr) + ")";
        return false;
    }
    // The encoder takes its quality only before the first samples are written.
    if (format == SoundFileFormat::OggVorbis) {
        double q = quality;
        sf_command(sound, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
    }
    const sf_count_t frames = clip.Frames();
    const sf_count_t written = sf_writef_float(sound, clip.Samples().data(), frames);
    // Read now because sf_close frees the handle, and closing comes before the test so that a
    // short write closes the file too.
    const std::string message = sf_strerror(sound);
    const bool closed = sf_close(sound) == 0;
    if (written != frames || !closed) {
        error = file.string() + ": writing failed (" + message + ")";
        return false;
    }
    return true;
}

}  // namespace Engine
