// Audio sources on the null device: play on awake, volume and loop reaching the device once
// per frame, clips that end, stopping by disabling and destroying, and scenes whose clip
// file is missing or not sound.

#include "../assets/AssetRoot.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneDocument.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {
namespace {

using AssetTesting::AssetRoot;

constexpr float kFrame = 0.03125f;  // exact in binary, so clip ends fall on frames

// The sample count is seconds times sampleRate, cut to a whole number: half a second at the
// default rate of 1000 gives 500 zero samples. A low rate keeps even a ten second clip small.
std::shared_ptr<AudioClip> Silence(double seconds, int sampleRate = 1000) {
    return std::make_shared<AudioClip>(std::vector<float>(static_cast<size_t>(seconds * sampleRate), 0.0f), 1,
                                       sampleRate, "silence");
}

// Gives each test a world whose audio goes to a null device. The tests act on the AudioSource,
// step the world, and then compare what the source reports with what the device and the
// AudioSystem hold.
class Sources : public ::testing::Test {
protected:
    Sources() {
        auto owned = std::make_unique<NullAudioBackend>();
        // Taken before the move below, because owned is null once the AudioSystem has the backend.
        device = owned.get();
        audio = std::make_unique<AudioSystem>(world, std::move(owned));
    }

    // A source added to a new object; playOnAwake as given.
    AudioSource& MakeSource(double clipSeconds, bool playOnAwake, bool loop = false) {
        SceneObject& object = world.CreateObject("Speaker");
        // The object stays inactive while the fields are set, so activation at the end sees the
        // final clip, playOnAwake and loop. Added to an active object, the source could wake
        // before it had them.
        object.SetActive(false);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = Silence(clipSeconds);
        source.playOnAwake = playOnAwake;
        source.loop = loop;
        object.SetActive(true);
        return source;
    }

    // Gives null unless exactly one voice exists. Voice ids are not known to the tests, so ids 1
    // to 99 are tried in turn, and a voice with a higher id would not be found. Callers
    // dereference the result at once, so they must have one voice playing.
    const NullAudioBackend::Voice* OnlyVoice() const {
        if (device->VoiceCount() != 1) return nullptr;
        for (VoiceId id = 1; id < 100; ++id) {
            if (const auto* voice = device->Find(id)) return voice;
        }
        return nullptr;
    }

    // Declared before audio, which is built on it: members are destroyed in reverse order, so the
    // AudioSystem goes first and the world it was given outlives it.
    World world;
    // Not owned: the backend belongs to the AudioSystem, so this is valid only as long as audio
    // is.
    NullAudioBackend* device = nullptr;
    std::unique_ptr<AudioSystem> audio;
};

TEST_F(Sources, PlayOnAwakePlaysAtActivationAndTheClipEndsAfterItsLength) {
    AudioSource& source = MakeSource(0.5, true);
    EXPECT_TRUE(source.IsPlaying());
    // The clip lasts 0.5 / 0.03125 = 16 frames. After 15 the time is 0.46875 and it still plays;
    // the sixteenth frame reaches 0.5 and ends it.
    world.StepFrames(15, kFrame);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 15 * 0.03125);
    world.StepFrames(1, kFrame);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio->VoiceCount(), 0u);
}

TEST_F(Sources, WithoutPlayOnAwakeNothingPlaysUntilPlay) {
    AudioSource& source = MakeSource(1.0, false);
    world.Step(0.02f);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(OnlyVoice()->plays, 1);
}

TEST_F(Sources, ALoopingClipGoesOnAndWrapsItsTime) {
    AudioSource& source = MakeSource(0.5, true, true);
    // Twenty frames are 0.625 seconds, one full pass of 0.5 and 0.125 into the next.
    world.StepFrames(20, kFrame);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.125);
    // At 0.125 there are 0.375 seconds left, or 12 frames, so the 20 frames below are more than
    // enough for the clip to run out.
    source.loop = false;
    world.StepFrames(20, kFrame);  // the loop flag reaches the device, and the clip ends
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Sources, VolumeReachesTheDeviceOncePerFrameClampedToTheRange) {
    AudioSource& source = MakeSource(10.0, true);
    struct Step {
        float written;
        float heard;
    };
    // Each heard value differs from the one before it, so the check ahead of Step would notice a
    // volume that reached the device too early. 1.5 is heard as 1 and -0.5 as 0.
    for (const Step step : {Step{0.25f, 0.25f}, Step{1.5f, 1.0f}, Step{-0.5f, 0.0f}, Step{0.3f, 0.3f}}) {
        source.volume = step.written;
        EXPECT_NE(OnlyVoice()->volume, step.heard) << "not before the frame's output step";
        world.Step(0.02f);
        EXPECT_FLOAT_EQ(OnlyVoice()->volume, step.heard) << "written " << step.written;
        EXPECT_FLOAT_EQ(source.volume, step.written) << "the field keeps what was written";
    }
}

TEST_F(Sources, PlayAgainRestartsTheClipOnTheSameVoice) {
    AudioSource& source = MakeSource(10.0, true);
    // Moves 0.2 seconds into the clip, so that a time of zero after Play can only come from a
    // restart.
    world.StepFrames(10, 0.02f);
    source.Play();
    EXPECT_EQ(source.Time(), 0.0);
    // Two plays on a single voice show that the second Play used the voice again and did not open
    // another.
    EXPECT_EQ(OnlyVoice()->plays, 2);
    EXPECT_EQ(audio->VoiceCount(), 1u);
}

TEST_F(Sources, DisablingDeactivatingStoppingAndDestroyingEndThePlay) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. The world is
        // passed along for the Destroy case, which is the one that needs it.
        void (*end)(World&, AudioSource&);
    };
    const Case cases[] = {
        {"Stop", [](World&, AudioSource& s) { s.Stop(); }},
        {"Disable", [](World&, AudioSource& s) { s.SetEnabled(false); }},
        {"Deactivate", [](World&, AudioSource& s) { s.GetSceneObject().SetActive(false); }},
        {"Destroy", [](World& w, AudioSource& s) { w.DestroyImmediate(&s.GetSceneObject()); }},
    };
    for (const Case& c : cases) {
        AudioSource& source = MakeSource(10.0, true);
        world.Step(0.02f);
        // Sources from earlier cases are still in the world, apart from a destroyed one, so a
        // count of one also shows that none of them holds a voice or has started again.
        ASSERT_EQ(device->VoiceCount(), 1u) << c.name;
        // After the Destroy case source refers to a dead object, so the checks that follow ask
        // only the device and the AudioSystem.
        c.end(world, source);
        EXPECT_EQ(device->VoiceCount(), 0u) << c.name;
        EXPECT_EQ(audio->VoiceCount(), 0u) << c.name;
        world.Step(0.02f);
    }
}

TEST_F(Sources, ReenablingAPlayOnAwakeSourcePlaysItAgainFromTheStart) {
    AudioSource& source = MakeSource(10.0, true);
    // Runs 0.1 seconds first, so a source that resumed where it was would not show a time of zero.
    world.StepFrames(5, 0.02f);
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
}

TEST_F(Sources, PlayOnAnInactiveObjectWarnsAndPlaysNothing) {
    AudioSource& source = MakeSource(1.0, false);
    source.GetSceneObject().SetActive(false);
    // Capturing starts after the setup, so the count below covers only what Play logs.
    LogCapture log;
    source.Play();
    EXPECT_EQ(log.CountContaining(LogType::Warning, "Speaker (Engine::AudioSource)"), 1) << log.Entries().size();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device->VoiceCount(), 0u);
}

TEST_F(Sources, AnEmptyClipOrNoClipPlaysSilentlyWithoutAWord) {
    // The first pass has a null clip pointer, the second a clip object with no samples given to
    // it.
    for (std::shared_ptr<AudioClip> clip : {std::shared_ptr<AudioClip>(), std::make_shared<AudioClip>()}) {
        LogCapture log;
        AudioSource& source = MakeSource(1.0, false);
        // Replaces the one second clip from MakeSource, which has not played because playOnAwake
        // is false.
        source.clip = clip;
        source.Play();
        world.Step(0.02f);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_TRUE(log.Entries().empty());
    }
}

// This world has no AudioSystem, so Play has no device to reach; it must do nothing and must not
// log.
TEST(SourcesWithoutAudio, PlayNothingAndSayNothing) {
    World world;
    LogCapture log;
    SceneObject& object = world.CreateObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = Silence(1.0);
    source.Play();
    world.Step(0.02f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Entries().empty());
}

// A scene whose speaker's clip file is missing or is not sound: one error naming the clip
// file, the rest of the scene loads, and frames run on silently.
class SceneClips : public ::testing::Test {
protected:
    SceneClips() {
        world.AddSystem(&store);
        auto owned = std::make_unique<NullAudioBackend>();
        device = owned.get();
        audio = std::make_unique<AudioSystem>(world, std::move(owned));
    }

    // The path is pasted into the JSON as it stands, so it must not contain quotes or backslashes.
    // The object named After follows the speaker in the file, so finding it shows that loading
    // went on past the clip.
    void WriteScene(const std::string& clipPath) {
        root.Write("scenes/Music.scene.json", R"({"format": "scene", "version": 1, "objects": [
          {"id": 1, "name": "Speaker", "components": [
            {"id": 2, "type": "Engine.AudioSource", "fields": {"clip": ")" +
                                                  clipPath + R"(", "loop": true}}]},
          {"id": 3, "name": "After"}]})");
    }

    // Declared first because the initializer of store reads its path.
    AssetRoot root;
    World world;
    AssetStore store{root.Path()};
    NullAudioBackend* device = nullptr;
    std::unique_ptr<AudioSystem> audio;
};

TEST_F(SceneClips, AGoodClipPlaysFromTheScene) {
    std::filesystem::create_directories(root.Path() / "audio");
    std::string error;
    ASSERT_TRUE(WriteSoundFile(*Silence(1.0, 8000), root.Path() / "audio/ok.wav", SoundFileFormat::Wav16, error))
        << error;
    WriteScene("audio/ok.wav");
    LogCapture log;
    auto document = SceneDocument::Load(world, store, "scenes/Music.scene.json");
    EXPECT_TRUE(log.Entries().empty());
    // Three frames are 0.06 seconds of a one second looping clip, far from its end.
    world.StepFrames(3, 0.02f);
    EXPECT_TRUE(world.Find("Speaker")->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(SceneClips, AMissingOrUndecodableClipIsOneErrorNamingTheFileAndTheScenePlaysOn) {
    struct Case {
        const char* name;
        const char* file;
        bool write;
    };
    // The first file is never written, so it cannot be opened. The second exists but holds plain
    // text under a sound file's extension, so it fails at decoding.
    for (const Case c : {Case{"Missing", "audio/missing.ogg", false}, Case{"NotSound", "audio/notes.ogg", true}}) {
        if (c.write) root.Write(c.file, "la la la\n");
        WriteScene(c.file);
        // Covers both the load and the ten frames after it, so an error repeated on each frame
        // would push the count above one.
        LogCapture log;
        auto document = SceneDocument::Load(world, store, "scenes/Music.scene.json");
        ASSERT_NE(world.Find("After"), nullptr) << c.name;
        world.StepFrames(10, 0.02f);
        EXPECT_EQ(log.CountType(LogType::Error), 1) << c.name;
        EXPECT_EQ(log.CountContaining(LogType::Error, c.file), 1) << c.name;
        EXPECT_EQ(log.CountType(LogType::Warning), 0) << c.name;
        EXPECT_FALSE(world.Find("Speaker")->GetComponent<AudioSource>()->IsPlaying()) << c.name;
        // Without this the next pass could find the Speaker and After of this scene and check the
        // wrong objects.
        for (Scene* scene : world.LoadedScenes()) world.UnloadScene(*scene);
    }
}

}  // namespace
}  // namespace Engine
