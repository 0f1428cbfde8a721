// Clips from WAV and Ogg Vorbis files, and files that are not sound.

#include "../assets/AssetRoot.h"

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace Engine {
namespace {

using AssetTesting::AssetRoot;

// A 440 Hz tone of amplitude 0.5; the second channel (when there is one) is its negative.
AudioClip Tone(int channels, int sampleRate, double seconds) {
    // Half a second at 44100 Hz gives 22050 frames. A fraction of a frame would be cut off, not
    // rounded.
    const auto frames = static_cast<size_t>(seconds * sampleRate);
    std::vector<float> samples;
    for (size_t i = 0; i < frames; ++i) {
        const auto s =
            static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / sampleRate));
        samples.push_back(s);
        // Samples are interleaved, left then right for each frame. Opposite signs make swapped
        // channels visible, and mixing the two would give silence.
        if (channels == 2) samples.push_back(-s);
    }
    return AudioClip(std::move(samples), channels, sampleRate, "tone");
}

// The Ogg Vorbis cases carry a tolerance of 0, which their comparison does not read.
struct FormatCase {
    std::string name;
    SoundFileFormat format;
    std::string file;
    int channels;
    int sampleRate;
    float tolerance;  // per sample; the lossy codec is compared by loudness only
};

class ClipFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ClipFormats, DecodeToTheSamplesThatWereWritten) {
    const FormatCase& c = GetParam();
    AssetRoot root;
    const AudioClip written = Tone(c.channels, c.sampleRate, 0.5);
    std::string error;
    // The file comes from the engine's own writer, so the test is a round trip: samples to file,
    // then file to samples through the store.
    ASSERT_TRUE(WriteSoundFile(written, root.Path() / c.file, c.format, error)) << error;

    AssetStore store(root.Path());
    LogCapture log;
    AssetRef<AudioClip> clip = store.Load<AudioClip>(c.file);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->SampleRate(), c.sampleRate);
    // The frame count must match exactly for the lossy format too, with no padding left at either
    // end.
    EXPECT_EQ(clip->Frames(), written.Frames());
    EXPECT_NEAR(clip->Length(), 0.5, 1e-3);
    EXPECT_EQ(clip->Name(), "tone");
    if (c.format == SoundFileFormat::OggVorbis) {
        double energyIn = 0.0;
        double energyOut = 0.0;
        for (size_t i = 0; i < written.Samples().size(); ++i) {
            energyIn += written.Samples()[i] * written.Samples()[i];
            energyOut += clip->Samples()[i] * clip->Samples()[i];
        }
        // The root of the energy ratio compares overall loudness, which may differ by 5 percent.
        // Single samples are not compared, because a lossy codec does not give them back exactly.
        EXPECT_NEAR(std::sqrt(energyOut / energyIn), 1.0, 0.05);
    } else {
        // Checking one sample in 97 keeps the loop short: 228 checks for 22050 mono samples. The
        // stride is odd, so in stereo it alternates between the channels.
        for (size_t i = 0; i < written.Samples().size(); i += 97) {
            ASSERT_NEAR(clip->Samples()[i], written.Samples()[i], c.tolerance) << "sample " << i;
        }
    }
}

// The 16-bit case allows about one quantisation step, 1/32767. Float samples are stored as they
// are, so that case demands equality.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipFormats,
    ::testing::Values(FormatCase{"Wav16Mono", SoundFileFormat::Wav16, "tone.wav", 1, 44100, 1.0f / 32767.0f},
                      FormatCase{"WavFloatStereo", SoundFileFormat::WavFloat, "tone.wav", 2, 48000, 0.0f},
                      FormatCase{"OggVorbisMono", SoundFileFormat::OggVorbis, "tone.ogg", 1, 22050, 0.0f},
                      FormatCase{"OggVorbisStereo", SoundFileFormat::OggVorbis, "tone.ogg", 2, 44100, 0.0f}),
    Testing::CaseName());

struct BadClipCase {
    std::string name;
    std::string bytes;
};

class BadClips : public ::testing::TestWithParam<BadClipCase> {};

TEST_P(BadClips, AreOneErrorNamingTheFileAndAnEmptyClip) {
    AssetRoot root;
    // The name ends in .wav in each case, so it is the contents that make the load fail.
    root.Write("audio/bad.wav", GetParam().bytes);
    AssetStore store(root.Path());
    LogCapture log;
    AssetRef<AudioClip> clip = store.Load<AudioClip>("audio/bad.wav");
    // Bad contents still give a set reference, to a clip of length 0, so callers can use it
    // without a null check.
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->Empty());
    EXPECT_EQ(clip->Length(), 0.0);
    // The total of one and the count by name together show that the only error is the one naming
    // the file, with nothing logged twice.
    ASSERT_EQ(log.CountType(LogType::Error), 1);
    EXPECT_EQ(log.CountContaining(LogType::Error, "audio/bad.wav"), 1);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

// A WAV file cut off inside its format chunk.
std::string TruncatedWav() { return std::string("RIFF\x24\x10\0\0WAVEfmt \x10\0\0\0\x01\0", 22); }

// The picture bytes contain zeros, so the length 16 is passed along; without it the string would
// end at the first zero.
INSTANTIATE_TEST_SUITE_P(Table, BadClips,
                         ::testing::Values(BadClipCase{"Text", "this is not sound\n"}, BadClipCase{"Empty", ""},
                                           BadClipCase{"TruncatedHeader", TruncatedWav()},
                                           BadClipCase{"PictureBytes",
                                                       std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}),
                         Testing::CaseName());

// A missing file differs from an unreadable one: Load throws an AssetError and returns no empty
// clip.
TEST(ClipFiles, AMissingFileIsAnAssetErrorNamingIt) {
    AssetRoot root;
    AssetStore store(root.Path());
    try {
        store.Load<AudioClip>("audio/none.ogg");
        // Reached only when Load returns normally, which turns a missing exception into a failure.
        FAIL() << "no error";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("audio/none.ogg"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace Engine
