// The layer toggle: an engine UI toggle shows one visual and plays one sound while it is on.

#include "app/tour/TourLayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TourLayerTest : public ::testing::Test {
protected:
    // A layer whose toggle starts in the given state; its visual starts shown.
    TourLayer& MakeLayer(bool toggleOn) {
        // The guard lives until the function returns, so the layer's three references are filled
        // in while creation is still deferred.
        Engine::World::DeferredCreation creating(world);
        toggle = &world.CreateObject("Toggle").AddComponent<Engine::Toggle>();
        toggle->SetIsOnWithoutNotify(toggleOn);
        visual = &world.CreateObject("Visual");
        sound = &world.CreateObject("Sound").AddComponent<Engine::AudioSource>();
        // With this off, a playing sound in these tests can only come from the toggle going on.
        sound->playOnAwake = false;
        sound->loop = true;
        // 4800 samples at 48000 per second last 0.1 s, so without looping the sound would run out
        // after a tenth of a second.
        sound->clip = Engine::AssetRef<Engine::AudioClip>(
            std::make_shared<Engine::AudioClip>(std::vector<float>(4800, 0.1f), 1, 48000, "hum"));
        TourLayer& layer = world.CreateObject("Layer").AddComponent<TourLayer>();
        layer.toggle = toggle;
        layer.audioSource = sound;
        layer.visual = visual;
        return layer;
    }

    // Declared first because the scene and the audio system are built from it; destruction runs in
    // reverse, so the audio system goes before its world.
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemTourScene");
    Engine::AudioSystem audio{world, std::make_unique<Engine::NullAudioBackend>()};
    Engine::Toggle* toggle = nullptr;
    Engine::SceneObject* visual = nullptr;
    Engine::AudioSource* sound = nullptr;
};

TEST_F(TourLayerTest, BeforeTheFirstFrameAToggleThatIsOnTurnsOffAndHidesTheVisual) {
    MakeLayer(true);
    // The toggle was set on without notifying, so the off state and the hidden visual below come
    // from the layer's work in this step.
    world.Step();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(visual->ActiveSelf());
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(TourLayerTest, AToggleAlreadyOffRaisesNothingAndLeavesTheVisualAsItIs) {
    MakeLayer(false);
    world.Step();
    EXPECT_TRUE(visual->ActiveSelf());
}

TEST_F(TourLayerTest, TheVisualAndTheSoundFollowTheToggle) {
    TourLayer& layer = MakeLayer(false);
    world.Step();
    toggle->SetIsOn(true);
    EXPECT_TRUE(visual->ActiveSelf());
    EXPECT_TRUE(sound->IsPlaying());
    layer.ToggleOnOff();  // the editor command flips it, which raises the change
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(visual->ActiveSelf());
    EXPECT_FALSE(sound->IsPlaying());
    layer.ToggleOnOff();
    EXPECT_TRUE(visual->ActiveSelf());
}

TEST_F(TourLayerTest, ADestroyedLayerNoLongerListens) {
    TourLayer& layer = MakeLayer(false);
    world.Step();
    world.DestroyImmediate(&layer.GetSceneObject());
    toggle->SetIsOn(true);
    // The visual has been shown since MakeLayer and would be shown with or without a listener; the
    // silent sound is what proves the layer has let go.
    EXPECT_TRUE(visual->ActiveSelf());
    EXPECT_FALSE(sound->IsPlaying());
}

}  // namespace
