// tone-pad: writes the menu's ambient clip, a synthesised pad of slowly beating sine tones,
// or the autotour's step chime.
//
//   tone-pad [FILE]           (default: the asset tree's audio/MenuAmbient.ogg)
//   tone-pad --chime [FILE]   (default: the asset tree's audio/TourStep.ogg)
//
// The chime: 1.5 s, a soft bell on E5 and B5, each a few partials of a struck bar (ratios 1,
// 2.76, 5.40) that die away, the higher ones faster, after an attack of 5 ms.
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
#include <string>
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

int WriteClip(std::vector<float> samples, const std::string& name, const std::filesystem::path& file, double seconds) {
    const Engine::AudioClip clip(std::move(samples), 1, kRate, name);
    std::string error;
    if (!Engine::WriteSoundFile(clip, file, Engine::SoundFileFormat::OggVorbis, error, 0.2)) {
        std::cerr << "tone-pad: " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << file.string() << " (" << seconds << " s, " << kRate << " Hz, mono)\n";
    return 0;
}

int WriteChime(const std::filesystem::path& file) {
    constexpr double kLength = 1.5;
    const auto frames = static_cast<size_t>(kLength * kRate);
    struct Partial {
        double ratio;
        double level;
        double decay;  // 1/s
    };
    const Partial partials[] = {{1.0, 1.0, 3.0}, {2.76, 0.35, 6.0}, {5.40, 0.12, 11.0}};
    const double bells[] = {659.25, 987.77};  // E5, B5
    std::vector<double> mix(frames, 0.0);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.005);
        const double release = std::min(1.0, (kLength - t) / 0.05);  // no click at the end
        for (size_t b = 0; b < std::size(bells); ++b) {
            const double start = 0.09 * static_cast<double>(b);  // the second bell a little later
            if (t < start) continue;
            const double u = t - start;
            for (const Partial& p : partials) {
                mix[i] += 0.6 * p.level * std::exp(-p.decay * u) * std::sin(2.0 * std::numbers::pi * bells[b] * p.ratio * u);
            }
        }
        mix[i] *= attack * std::max(0.0, release);
    }
    double peak = 0.0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(mix[i] * kPeak / peak);
    return WriteClip(std::move(samples), "TourStep", file, kLength);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--chime") {
        return WriteChime(argc > 2 ? std::filesystem::path(argv[2])
                                   : std::filesystem::path(SOLAR_ASSET_ROOT) / "audio/TourStep.ogg");
    }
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

    return WriteClip(std::move(samples), "MenuAmbient", file, kSeconds);
}
