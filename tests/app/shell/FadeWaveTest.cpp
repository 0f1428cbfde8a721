// The real sound device: OpenAL Soft writes its mix to a WAV file (its "wave" output driver)
// while a tone fades in, holds and fades out in real time, and the loudness envelope of the
// written file follows the fades.
//
// Skipped, with the reason in the output, when the build has no OpenAL Soft or the wave
// driver cannot be opened.

#include "app/shell/FadeAudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudio.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 48000;
constexpr float kAmplitude = 0.5f;  // of the tone in the clip
constexpr float kMaxVolume = 0.8f;  // what the fade in reaches
constexpr float kFade = 0.5f;       // seconds, in and out
constexpr double kHold = 0.6;       // seconds at full volume after the fade in
constexpr double kWindow = 0.02;    // seconds per loudness window

std::shared_ptr<Engine::AudioClip> Tone() {
    std::vector<float> samples(kRate);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            kAmplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate));
    }
    return std::make_shared<Engine::AudioClip>(std::move(samples), 1, kRate,
                                               "tone");  // 440 whole cycles: loops cleanly
}

// Steps the world with real frame times for the given seconds.
void RunFor(Engine::World& world, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto last = Clock::now();
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        const auto now = Clock::now();
        world.Step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

// The root mean square of each window of the mix (channels averaged).
std::vector<double> Loudness(const Engine::AudioClip& mix) {
    const auto window = static_cast<size_t>(kWindow * mix.SampleRate());
    const auto channels = static_cast<size_t>(mix.Channels());
    std::vector<double> rms;
    const std::vector<float>& s = mix.Samples();
    for (size_t start = 0; start + window * channels <= s.size(); start += window * channels) {
        double sum = 0.0;
        for (size_t i = 0; i < window * channels; ++i) sum += static_cast<double>(s[start + i]) * s[start + i];
        rms.push_back(std::sqrt(sum / static_cast<double>(window * channels)));
    }
    return rms;
}

// The first window from `from` on whose loudness is at or above (rising) or below (falling)
// the level; -1 when there is none.
int Crossing(const std::vector<double>& rms, int from, double level, bool rising) {
    for (int i = std::max(from, 0); i < static_cast<int>(rms.size()); ++i) {
        if (rising ? rms[static_cast<size_t>(i)] >= level : rms[static_cast<size_t>(i)] < level) return i;
    }
    return -1;
}

TEST(OpenAlWaveFile, TheLoudnessOfTheWrittenMixFollowsAFadeInAHoldAndAFadeOut) {
    if (!Engine::HaveOpenAl()) GTEST_SKIP() << "this build has no OpenAL Soft back end (libopenal-dev was not found)";

    const std::filesystem::path folder =
        std::filesystem::path(SOLAR_BUILD_DIR) / "test-audio" / std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::filesystem::path wave = folder / "mix.wav";
    const std::filesystem::path config = folder / "alsoft.conf";
    std::filesystem::remove(wave);
    {
        std::ofstream out(config);
        out << "[general]\ndrivers = wave\nchannels = mono\nfrequency = " << kRate
            << "\n[wave]\nfile = " << wave.string() << "\n";
    }
    ::setenv("ALSOFT_CONF", config.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);

    std::string error;
    std::unique_ptr<Engine::AudioBackend> device = Engine::OpenOpenAlDevice("", error);
    if (!device) GTEST_SKIP() << "OpenAL Soft cannot open its wave-file driver here: " << error;
    const std::string described = device->Describe();

    {
        Engine::World world;
        Engine::AudioSystem audio(world, std::move(device));
        Engine::SceneObject& speaker = world.CreateObject("Speaker");
        speaker.SetActive(false);
        auto& source = speaker.AddComponent<Engine::AudioSource>();
        source.clip = Tone();
        source.loop = true;
        source.volume = 0.0f;
        source.playOnAwake = false;
        auto& fader = speaker.AddComponent<FadeAudioSource>();
        fader.fadeInDuration = kFade;
        fader.fadeOutDuration = kFade;
        fader.maxVolume = kMaxVolume;
        speaker.SetActive(true);

        RunFor(world, 0.3);  // silence first
        world.Step(0.0f);
        source.Play();
        fader.FadeIn();
        RunFor(world, kFade + kHold);
        fader.FadeOut();
        RunFor(world, kFade + 0.3);
        ASSERT_TRUE(source.IsPlaying());
        source.Stop();
        RunFor(world, 0.2);
    }  // closing the device finishes the file

    std::ifstream in(wave, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    Engine::AudioClip mix;
    ASSERT_TRUE(mix.Decode(bytes.str(), error)) << wave << ": " << error << " (device " << described << ")";
    ASSERT_GT(mix.Length(), 2.0) << "the driver wrote " << mix.Length() << " s";

    const std::vector<double> rms = Loudness(mix);
    const double expectedPlateau = kMaxVolume * kAmplitude / std::numbers::sqrt2;
    const int onset = Crossing(rms, 0, 0.05 * expectedPlateau, true);
    ASSERT_GT(onset, 5) << "silence before the fade in";
    const int riseEnd = Crossing(rms, onset, 0.95 * expectedPlateau, true);
    ASSERT_GT(riseEnd, onset);
    const int fallStart = Crossing(rms, riseEnd, 0.95 * expectedPlateau, false);
    ASSERT_GT(fallStart, riseEnd);
    const int fallEnd = Crossing(rms, fallStart, 0.05 * expectedPlateau, false);
    ASSERT_GT(fallEnd, fallStart);

    const auto seconds = [](int windows) { return windows * kWindow; };
    // From 5% to 95% of a linear ramp of 0.5 s: 0.45 s; the device applies each volume a
    // mixing period after the frame that wrote it, so allow for a few periods.
    EXPECT_NEAR(seconds(riseEnd - onset), 0.9 * kFade, 0.1) << "the fade in";
    EXPECT_NEAR(seconds(fallEnd - fallStart), 0.9 * kFade, 0.1) << "the fade out";
    EXPECT_NEAR(seconds(fallStart - riseEnd), kHold + 0.05 * kFade * 2, 0.12) << "the hold";

    // Along the ramps the loudness rises and falls steadily, through the middle on time.
    const int riseMiddle = Crossing(rms, onset, 0.5 * expectedPlateau, true);
    EXPECT_NEAR(seconds(riseMiddle - onset), 0.45 * kFade, 0.06);
    for (int i = onset + 1; i <= riseEnd; ++i)
        EXPECT_GE(rms[static_cast<size_t>(i)], rms[static_cast<size_t>(i - 1)] * 0.97) << "window " << i;
    for (int i = fallStart + 1; i <= fallEnd; ++i)
        EXPECT_LE(rms[static_cast<size_t>(i)], rms[static_cast<size_t>(i - 1)] * 1.03 + 1e-4) << "window " << i;

    // The hold is at the clip's loudness times the full volume.
    std::vector<double> hold(rms.begin() + riseEnd + 3, rms.begin() + fallStart - 3);
    ASSERT_FALSE(hold.empty());
    for (double level : hold) EXPECT_NEAR(level, expectedPlateau, 0.05 * expectedPlateau);

    // After the fade out and the stop: silence to the end.
    for (size_t i = static_cast<size_t>(fallEnd) + 8; i < rms.size(); ++i)
        EXPECT_LT(rms[i], 0.02 * expectedPlateau) << "window " << i;

    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder);  // kept for a look when it failed
}

}  // namespace
