// Volume fades: the figures of a fade in and a fade out, fades that overlap, a fade of a
// source already at its target, fades without a length, and fades that stop with their
// object.

#include "app/shell/FadeAudioSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Fades : public ::testing::Test {
protected:
    Fades() {
        Engine::SceneObject& object = world.CreateObject("Music");
        object.SetActive(false);
        source = &object.AddComponent<Engine::AudioSource>();
        source->volume = 0.0f;
        fader = &object.AddComponent<FadeAudioSource>();
        object.SetActive(true);
    }

    // The volume after each of the frames.
    std::vector<float> Frames(int count, float frameTime) {
        std::vector<float> volumes;
        for (int i = 0; i < count; ++i) {
            world.Step(frameTime);
            volumes.push_back(source->volume);
        }
        return volumes;
    }

    Engine::World world;
    Engine::AudioSource* source = nullptr;
    FadeAudioSource* fader = nullptr;
};

TEST_F(Fades, TakeTheAudioSourceOfTheirObjectOnCreation) { EXPECT_EQ(fader->audioSource.Get(), source); }

struct FigureCase {
    std::string name;
    float start;        // volume when the fade starts
    bool fadeIn;        // FadeIn (to maxVolume) or FadeOut (to 0)
    float frameTime;    // seconds per frame, also the frame before the call
    int framesToEnd;    // frames after the call until the last write
    float firstVolume;  // written inside the call
};

class FadeFigures : public Fades, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(FadeFigures, WriteAtOnceThenOncePerFrameAndReachTheTargetWhenTheDurationIsFirstReached) {
    const FigureCase& c = GetParam();
    source->volume = c.start;
    world.Step(c.frameTime);  // the call sees this frame's delta time
    if (c.fadeIn) {
        fader->FadeIn();
    } else {
        fader->FadeOut();
    }
    EXPECT_NEAR(source->volume, c.firstVolume, 1e-6f) << "the first write, inside the call";
    const float target = c.fadeIn ? fader->maxVolume : 0.0f;
    const std::vector<float> volumes = Frames(c.framesToEnd + 5, c.frameTime);
    for (int i = 0; i + 1 < c.framesToEnd; ++i) {
        EXPECT_NE(volumes[static_cast<size_t>(i)], target) << "frame " << i + 1 << " is before the end";
        const float previous = i == 0 ? c.firstVolume : volumes[static_cast<size_t>(i - 1)];
        EXPECT_EQ(volumes[static_cast<size_t>(i)] > previous, target > c.start)
            << "frame " << i + 1 << " moves toward the target";
    }
    EXPECT_FLOAT_EQ(volumes[static_cast<size_t>(c.framesToEnd - 1)], target) << "the last write is the target";
    source->volume = 0.77f;
    world.Step(c.frameTime);
    EXPECT_EQ(source->volume, 0.77f) << "the fade has ended";
}

// Defaults: fade in 1 s to 0.3, fade out 2 s to 0. The elapsed time counts the call's frame,
// so a fade of d seconds at frame time f ends d / f - 1 frames after the call.
INSTANTIATE_TEST_SUITE_P(Table, FadeFigures,
                         ::testing::Values(FigureCase{"InFromSilenceAt64Hz", 0.0f, true, 0.015625f, 63,
                                                      0.3f * 0.015625f},
                                           FigureCase{"InFromSilenceAt32Hz", 0.0f, true, 0.03125f, 31, 0.3f * 0.03125f},
                                           FigureCase{"InFromAbove", 0.9f, true, 0.03125f, 31, 0.9f - 0.6f * 0.03125f},
                                           FigureCase{"OutFromMax", 0.3f, false, 0.03125f, 63, 0.3f - 0.3f * 0.015625f},
                                           FigureCase{"OutFromFull", 1.0f, false, 0.0625f, 31, 1.0f - 0.03125f}),
                         Testing::CaseName());

TEST_F(Fades, FadeOutRightAfterFadeInRunsBothAndTheFadeOutEndsTwoSecondsAfterItsStart) {
    constexpr float kFrame = 0.03125f;
    world.Step(kFrame);
    fader->FadeIn();
    fader->FadeOut();
    // Both write every frame; the later-started fade out writes last, so its value stands.
    const float outStart = 0.3f * kFrame;
    EXPECT_FLOAT_EQ(source->volume, outStart * (1.0f - kFrame / 2.0f));
    const std::vector<float> volumes = Frames(70, kFrame);
    for (int frame = 1; frame <= 62; ++frame) {
        const float elapsed = kFrame * static_cast<float>(frame + 1);
        EXPECT_NEAR(volumes[static_cast<size_t>(frame - 1)], outStart * (1.0f - elapsed / 2.0f), 1e-6f)
            << "frame " << frame;
    }
    EXPECT_EQ(volumes[62], 0.0f) << "2 s after the start of the fade out";
}

TEST_F(Fades, AFadeOfASourceAtItsTargetWritesTheTargetEveryFrameUntilItsDurationIsOver) {
    source->volume = 0.3f;
    world.Step(0.125f);
    fader->FadeIn();
    for (int frame = 1; frame <= 7; ++frame) {
        source->volume = 0.5f;  // another writer between frames
        world.Step(0.125f);
        EXPECT_FLOAT_EQ(source->volume, 0.3f) << "frame " << frame;
    }
    source->volume = 0.5f;
    world.Step(0.125f);
    EXPECT_EQ(source->volume, 0.5f) << "over after 1 s";
}

TEST_F(Fades, AFadeWithoutALengthWritesItsTargetAtOnce) {
    for (float duration : {0.0f, -1.0f}) {
        source->volume = 0.1f;
        fader->fadeInDuration = duration;
        fader->maxVolume = 0.8f;
        fader->FadeIn();
        EXPECT_EQ(source->volume, 0.8f) << "duration " << duration;
        source->volume = 0.4f;
        world.Step(0.02f);
        EXPECT_EQ(source->volume, 0.4f) << "nothing more is written";
    }
}

TEST_F(Fades, StartFadeRunsOnTheComponentThatStartsIt) {
    Engine::SceneObject& other = world.CreateObject("Conductor");
    Engine::Component& owner = other.AddComponent<FadeAudioSource>();
    world.Step(0.25f);
    owner.StartRoutine(FadeAudioSource::StartFade(source, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    other.SetActive(false);  // the fade belongs to the conductor
    world.StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
}

TEST_F(Fades, OnAnInactiveObjectFadesDoNothingAndSayNothing) {
    fader->GetSceneObject().SetActive(false);
    Engine::LogCapture log;
    fader->FadeIn();
    fader->FadeOut();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(world.RoutineCount(), 0u);
    EXPECT_EQ(source->volume, 0.0f);
}

TEST_F(Fades, DeactivatingTheObjectStopsTheFadeWhereItIsForGood) {
    world.Step(0.125f);
    fader->FadeIn();
    world.Step(0.125f);
    const float reached = source->volume;
    fader->GetSceneObject().SetActive(false);
    fader->GetSceneObject().SetActive(true);
    world.StepFrames(10, 0.125f);
    EXPECT_EQ(source->volume, reached);
}

TEST_F(Fades, DisablingTheComponentAloneLetsTheFadeRunOn) {
    world.Step(0.125f);
    fader->FadeIn();
    fader->SetEnabled(false);
    world.StepFrames(10, 0.125f);
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
}

TEST_F(Fades, ASourceThatIsDestroyedEndsTheFade) {
    world.Step(0.125f);
    fader->FadeIn();
    world.DestroyImmediate(source);
    world.StepFrames(3, 0.125f);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

}  // namespace
