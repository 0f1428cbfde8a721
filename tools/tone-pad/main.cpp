// tone-pad: writes the menu's ambient clip, a synthesised pad of slowly beating sine tones.
//
//   tone-pad [FILE]     (default: the asset tree's audio/MenuAmbient.ogg)
//
// A chord of five notes (D2 A2 D3 E3 A3); each note is three sines a little apart in pitch
// (they beat slowly) with a soft second and third harmonic, and swells and fades on a slow
// cycle of its own. Every frequency and every swell is a whole number of cycles of the clip's
// length, so the clip loops without a click. Mono, 22 050 Hz, Ogg Vorbis; every run gives the
// same sound (the Ogg stream's serial number differs from run to run).

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 24.0;
constexpr double kPeak = 0.7;

struct Note {
    double frequency;  // Hz, rounded to whole cycles of the clip
    double level;
    int swells;    // slow swells over the clip
    double phase;  // of the swell, in turns
};

// The nearest frequency with a whole number of cycles in the clip.
double Whole(double frequency) { return std::round(frequency * kSeconds) / kSeconds; }

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path file =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(SOLAR_ASSET_ROOT) / "audio/MenuAmbient.ogg";
    const Note notes[] = {
        {Whole(73.42), 1.0, 1, 0.0},    {Whole(110.0), 0.8, 2, 0.25}, {Whole(146.83), 0.6, 3, 0.5},
        {Whole(164.81), 0.45, 2, 0.75}, {Whole(220.0), 0.35, 3, 0.1},
    };
    const double spread = 3.0 / kSeconds;  // the three sines of a note are this far apart, Hz
    const auto frames = static_cast<size_t>(kSeconds * kRate);
    std::vector<double> mix(frames, 0.0);
    for (const Note& note : notes) {
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double swell =
                0.55 + 0.45 * std::sin(2.0 * std::numbers::pi * (note.swells * t / kSeconds + note.phase));
            double voice = 0.0;
            for (int copy = -1; copy <= 1; ++copy) {
                const double f = note.frequency + copy * spread;
                const double w = 2.0 * std::numbers::pi * f * t;
                voice += std::sin(w) + 0.3 * std::sin(2.0 * w + copy) + 0.1 * std::sin(3.0 * w + 2.0 * copy);
            }
            mix[i] += note.level * swell * voice;
        }
    }
    double peak = 0.0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(mix[i] * kPeak / peak);

    const Engine::AudioClip clip(std::move(samples), 1, kRate, "MenuAmbient");
    std::string error;
    if (!Engine::WriteSoundFile(clip, file, Engine::SoundFileFormat::OggVorbis, error, 0.2)) {
        std::cerr << "tone-pad: " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << file.string() << " (" << kSeconds << " s, " << kRate << " Hz, mono)\n";
    return 0;
}
