#pragma once
// Writing sound files (the edit-time tools that make clips, and tests).

#include <filesystem>
#include <string>

namespace Engine {

class AudioClip;

enum class SoundFileFormat {
    Wav16,      // WAV, 16-bit PCM
    WavFloat,   // WAV, 32-bit float
    OggVorbis,  // Ogg Vorbis
};

// Writes the clip's samples; false with error set when the file cannot be written.
// quality (0 to 1) sets the Ogg Vorbis encoder's quality and is ignored by WAV.
bool WriteSoundFile(const AudioClip& clip, const std::filesystem::path& file, SoundFileFormat format,
                    std::string& error, double quality = 0.4);

}  // namespace Engine
