#pragma once
// A fixture with "SolarSystemScene" loaded in the headless runner world (1280 x 720) on a
// headset driven from the desktop, as a person at the desktop app starts it: the mouse at the
// window's centre, the first two frames stepped (the tour stops' start: each deactivates
// itself, and its panel and window hide in the frame after), the simulated hand's plane
// spanning the camera's view, as the runner keeps it (the device adaptation gives the
// headset's camera its own field of view). Frame() steps one frame with the desktop's state.

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/tour/TourController.h"

#include "tests/support/HeadlessSceneTest.h"

#include "engine/core/Log.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace Testing {

class SolarSystemDesktopTest : public HeadlessSceneTest<1280, 720> {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        LanguageManager::currentLanguage = "english";
        input.SetHeadsetMode(true);
        ASSERT_TRUE(scenes.LoadScene("SolarSystemScene"));
        control = GlobalControl::Instance();
        ASSERT_NE(control, nullptr);
        tour = world.FindObjectOfType<TourController>();
        ASSERT_NE(tour, nullptr);
        rig = world.FindWithTag("XRRig");
        ASSERT_NE(rig, nullptr);
        desktop.windowWidth = kWidth;
        desktop.windowHeight = kHeight;
        desktop.mousePosition = {kWidth / 2.0f, kHeight / 2.0f};
        Frame();
        Frame();
        input.Simulator().viewFieldOfView = Engine::Camera::Main()->fieldOfView;
    }
    void TearDown() override { LanguageManager::currentLanguage = "english"; }

    void Frame() {
        input.SubmitDesktopInput(desktop);
        world.Step();
    }

    Engine::DesktopInputState desktop;
    Engine::LogCapture log;
    GlobalControl* control = nullptr;
    TourController* tour = nullptr;
    Engine::SceneObject* rig = nullptr;
};

}  // namespace Testing
