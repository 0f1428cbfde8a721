// The tour scene drawn by the OpenGL back end (headless, EGL) during a feature step: after the
// intro and with the orbits and labels hidden as on the planet legs, the rig glided to Saturn,
// then the step "SaturnFeature1" switched the panel's Cassini switch on and turned the rig
// toward the spacecraft. The picture is written to the build
// folder as autotour-feature-gpu-test.png; the step "Saturn" turned toward the planet's info
// window: autotour-infowindow-gpu-test.png. The intro's welcome, three seconds after the load:
// autotour-intro-gpu-test.png. And the top-spot data-layer window as the step
// "TopSpotFeature1" shows it in the first lap and in a later one (the window's pose goes by the
// lap count): autotour-topspot-lap0-gpu-test.png, autotour-topspot-lap1-gpu-test.png.

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/tour/EnableFeatureTour.h"
#include "app/tour/IntroControllerTourScene.h"
#include "app/tour/TourController.h"
#include "app/tour/TourTarget.h"
#include "app/ui/SwitchList.h"
#include "app/ui/levrin/ToggleButton.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasSystem.h"
#include "tests/support/GpuTest.h"
#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Engine::Image;
using Engine::LogType;
using Engine::SceneObject;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class AutotourGpu : public Testing::GpuTest<kWidth, kHeight> {};

TEST_F(AutotourGpu, TheIntroShowsItsWelcome) {
    ASSERT_TRUE(DeviceReady());
    LanguageManager::currentLanguage = "english";
    Engine::LogCapture log;
    {
        Engine::World world;
        Engine::RenderSystem render(world, *device->backend, kWidth, kHeight);
        Engine::CanvasSystem canvases(world, render);
        Engine::InputSystem input(world);
        input.SetHeadsetMode(true);
        Engine::AssetStore store(SOLAR_ASSET_ROOT);
        Engine::SceneManager scenes(world, store, Engine::BuildList::Load(store));
        ASSERT_TRUE(scenes.LoadScene("SolarSystemTourScene"));
        world.StepFrames(30, 0.1f);  // three seconds into the intro
        SceneObject* welcome = world.Find("TourIntroText");
        ASSERT_NE(welcome, nullptr);
        const Engine::Camera& camera = *Engine::Camera::Main();
        const Testing::PixelBox box = Testing::ScreenBox(*welcome, camera, kHeight).ClampedTo(kWidth, kHeight);
        EXPECT_GT(box.Width(), kWidth / 4);
        const Image image = Testing::Picture(render, "autotour-intro-gpu-test.png");
        // Its text is drawn: light letters inside the panel's box.
        EXPECT_GT(Testing::BrightShare(image, box, 180), 0.01);
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// The tour scene on the GPU, run as the tour would bring it to a step at Saturn: the intro,
// the orbits and labels hidden as row 6 of the succession does for the planet legs, the leg to
// Saturn glided to its end, then only the given step active (as the end of the step before it
// leaves the steps) and six seconds of its turn.
struct TourAtSaturn {
    TourAtSaturn(Engine::RenderBackend& backend, const std::string& stepName)
        : render(world, backend, kWidth, kHeight), canvases(world, render), input(world), store(SOLAR_ASSET_ROOT),
          scenes(world, store, Engine::BuildList::Load(store)) {
        input.SetHeadsetMode(true);
        loaded = scenes.LoadScene("SolarSystemTourScene");
        if (!loaded) return;
        world.StepFrames(505, 0.1f);  // the intro: 50 s, its travel to "TopSpot" after 40
        GlobalControl* control = GlobalControl::Instance();
        auto* intro = control->autotourObjects.front()->GetComponent<IntroControllerTourScene>();
        intro->OrbitToggle_Changed(false);
        intro->LabelToggle_Changed(false);
        // The leg to Saturn, as "Callisto-Saturn" starts it; the glide to its end.
        auto* tour = world.FindObjectOfType<TourController>();
        tour->TravelTo(world.Find("AstroBody (Satellite (Saturn))")->GetComponent<TourTarget>());
        for (int frame = 0; frame < 600 && tour->IsTravelling(); ++frame) world.Step(0.1f);
        arrived = !tour->IsTravelling();
        for (const auto& step : control->autotourObjects) step->SetActive(step->Name() == stepName);
        world.StepFrames(60, 0.1f);
        feature = world.Find(stepName)->GetComponent<EnableFeatureTour>();
    }

    Engine::World world;
    Engine::RenderSystem render;
    Engine::CanvasSystem canvases;
    Engine::InputSystem input;
    Engine::AssetStore store;
    Engine::SceneManager scenes;
    bool loaded = false;
    bool arrived = false;
    const EnableFeatureTour* feature = nullptr;
};

TEST_F(AutotourGpu, AFeatureStepTurnsTheRigUntilItsSpacecraftIsInView) {
    ASSERT_TRUE(DeviceReady());
    LanguageManager::currentLanguage = "english";
    Engine::LogCapture log;
    {
        TourAtSaturn saturn(*device->backend, "SaturnFeature1");
        ASSERT_TRUE(saturn.loaded);
        ASSERT_TRUE(saturn.arrived);
        const EnableFeatureTour* feature = saturn.feature;
        ASSERT_NE(feature->feature.Get(), nullptr);
        EXPECT_EQ(feature->feature->Name(), "CassiniHuygens");
        EXPECT_TRUE(SwitchList::BodyPanel("AstroBody (Satellite (Saturn))").front()->IsOn());
        const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(feature->feature->GetTransform().Position());
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_GT(screen.x, kWidth * 0.2f);
        EXPECT_LT(screen.x, kWidth * 0.8f);
        EXPECT_GT(screen.y, kHeight * 0.1f);
        EXPECT_LT(screen.y, kHeight * 0.9f);

        const Image image = Testing::Picture(saturn.render, "autotour-feature-gpu-test.png");
        // The spacecraft is drawn where it projects: something lit around that point.
        const int cx = static_cast<int>(screen.x);
        const int cy = kHeight - static_cast<int>(screen.y);
        int lit = 0;
        for (int y = std::max(0, cy - 12); y < std::min(kHeight, cy + 12); ++y) {
            for (int x = std::max(0, cx - 12); x < std::min(kWidth, cx + 12); ++x) {
                const uint8_t* p = image.At(x, y);
                if (p[0] + p[1] + p[2] > 150) ++lit;
            }
        }
        EXPECT_GT(lit, 10);
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// The first step at a body ("Saturn", switch 0) turns the rig toward the body's info window:
// the whole window is drawn inside the view, its text lit.
TEST_F(AutotourGpu, ABodysFirstStepTurnsTheRigUntilItsInfoWindowIsWhollyInView) {
    ASSERT_TRUE(DeviceReady());
    LanguageManager::currentLanguage = "english";
    Engine::LogCapture log;
    {
        TourAtSaturn saturn(*device->backend, "Saturn");
        ASSERT_TRUE(saturn.loaded);
        ASSERT_TRUE(saturn.arrived);
        ASSERT_NE(saturn.feature->feature.Get(), nullptr);
        const SceneObject& window = *saturn.feature->feature;
        EXPECT_EQ(window.Name(), "InfoWindowSaturn");
        const Testing::PixelBox box = Testing::ScreenBox(window, *Engine::Camera::Main(), kHeight);
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, kWidth);
        EXPECT_LE(box.bottom, kHeight);
        EXPECT_GT(box.Width(), kWidth / 5);
        const Image image = Testing::Picture(saturn.render, "autotour-infowindow-gpu-test.png");
        EXPECT_GT(Testing::BrightShare(image, box.ClampedTo(kWidth, kHeight), 180), 0.01);
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// Whether the point stands inside the camera's view.
bool InView(const Engine::Vector3& point) {
    const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(point);
    return screen.z > 0.0f && screen.x > 0.0f && screen.x < kWidth && screen.y > 0.0f && screen.y < kHeight;
}

TEST_F(AutotourGpu, TheTopSpotWindowStandsInViewByTheLapCount) {
    ASSERT_TRUE(DeviceReady());
    LanguageManager::currentLanguage = "english";
    Engine::LogCapture log;
    {
        Engine::World world;
        Engine::RenderSystem render(world, *device->backend, kWidth, kHeight);
        Engine::CanvasSystem canvases(world, render);
        Engine::InputSystem input(world);
        input.SetHeadsetMode(true);
        Engine::AssetStore store(SOLAR_ASSET_ROOT);
        Engine::SceneManager scenes(world, store, Engine::BuildList::Load(store));
        ASSERT_TRUE(scenes.LoadScene("SolarSystemTourScene"));
        GlobalControl* control = GlobalControl::Instance();
        // The intro, "TopSpot" and 8 s of "TopSpotFeature1", as the tour runs them.
        world.StepFrames(780, 0.1f);
        ASSERT_NE(world.Find("TopSpotFeature1"), nullptr);
        SceneObject* window = world.Find("DataLayerWindowTopSpot");
        ASSERT_NE(window, nullptr);
        Testing::ExpectNear(window->GetTransform().LocalPosition(), {0.0f, -3.0f, -5.0f}, 1e-4f);
        EXPECT_TRUE(InView(window->GetTransform().Position()));
        Testing::Picture(render, "autotour-topspot-lap0-gpu-test.png");

        // A later lap: row 62 counted it before "TopSpot" came round again.
        ++control->tourCalculator;
        // The step is activated anew, as the tour does when it comes round.
        for (const auto& step : control->autotourObjects) step->SetActive(false);
        for (const auto& step : control->autotourObjects) step->SetActive(step->Name() == "TopSpotFeature1");
        world.StepFrames(80, 0.1f);
        Testing::ExpectNear(window->GetTransform().LocalPosition(), {-2.5f, -3.0f, -4.0f}, 1e-4f);
        EXPECT_TRUE(InView(window->GetTransform().Position()));
        Testing::Picture(render, "autotour-topspot-lap1-gpu-test.png");
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

}  // namespace
