// The tour on the simulated phone, from the app's scene files (null back end), as a person
// uses it with one finger: a tap on the menu's "Guided tour" button, the loading screen, the
// tour scene with the autotour counting down, a double tap that shows the time panel once
// (however long the second tap lasts), and the back key that returns to "Menu".

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/shell/SceneChanger.h"
#include "app/ui/GlobalUIPanel.h"

#include "tests/support/DesktopInputSteps.h"

#include "tests/support/HeadlessSceneTest.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using Engine::LogType;
using Engine::SceneObject;
using Engine::Vector2;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class TourPhone : public Testing::HeadlessSceneTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        LanguageManager::currentLanguage = "english";
        input.SetHeadsetMode(false);  // a phone
        ASSERT_TRUE(scenes.LoadScene("Menu"));
        Frame();
    }
    void TearDown() override { LanguageManager::currentLanguage = "english"; }

    void Frame() { world.Step(step); }
    // A tap of one finger at a screen point (pixels from the lower left), lasting `frames`.
    void Tap(const Vector2& at, int frames = 2) {
        input.Touches().Begin(0, at);
        for (int i = 0; i < frames; ++i) Frame();
        input.Touches().End(0);
        Frame();
    }
    // The centre of a user-interface element on the screen.
    static Vector2 ScreenCentre(const SceneObject& element) {
        const Engine::Vector3 screen = Testing::ScreenPointOfCentre(element);
        return {screen.x, screen.y};
    }

    const float step = 1.0f / 90.0f;
    Engine::LogCapture log;
};

TEST_F(TourPhone, TheTourButtonLoadsTheTourWhichRunsADoubleTapShowsThePanelOnceAndBackReturnsToTheMenu) {
    // The menu's tour button, tapped where it shows on the screen.
    SceneObject* button = world.Find("TourButton");
    ASSERT_NE(button, nullptr);
    SceneChanger* changer = SceneChanger::Instance();
    ASSERT_NE(changer, nullptr);
    Tap(ScreenCentre(*button));
    ASSERT_TRUE(changer->LoadingScreen->ActiveInHierarchy()) << "the loading screen shows while the tour loads";
    for (int frame = 0; frame < 3000 && scenes.ActiveSceneName() == "Menu"; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame();
    }
    ASSERT_EQ(scenes.ActiveSceneName(), "SolarSystemTourScene");
    EXPECT_EQ(world.Find("Menu Canvas"), nullptr);

    // The autotour runs: the intro is the active step and its countdown falls.
    const SceneObject* timerObject = world.Find("TimerText");
    ASSERT_NE(timerObject, nullptr);
    const Engine::Text& timer = *timerObject->GetComponent<Engine::Text>();
    world.StepFrames(90, step);
    ASSERT_NE(world.Find("Intro"), nullptr);
    const int before = std::stoi(timer.GetText());
    world.StepFrames(5 * 90, step);
    EXPECT_EQ(std::stoi(timer.GetText()), before - 5);
    EXPECT_EQ(Engine::Camera::Main()->fieldOfView, 73.0f);  // the phone's view

    // A double tap away from every panel: the time panel shows, once, however many frames
    // the second tap lasts, and stays shown.
    GlobalUIPanel* panel = GlobalControl::Instance()->globalUI.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->Active());
    const Vector2 empty{60.0f, 60.0f};
    Tap(empty);
    Frame();
    input.Touches().Begin(0, empty);
    Frame();
    EXPECT_TRUE(panel->Active());
    for (int i = 0; i < 7; ++i) {
        Frame();
        EXPECT_TRUE(panel->Active()) << "frame " << i << " of the second tap";
    }
    input.Touches().End(0);
    world.StepFrames(20, step);
    EXPECT_TRUE(panel->Active());

    // The back key returns to the menu.
    Testing::HoldKeyForAFrame(input.Keys(), Engine::Key::Escape, [this] { Frame(); });
    EXPECT_EQ(scenes.ActiveSceneName(), "Menu");
    Frame();
    EXPECT_EQ(world.FindScene("SolarSystemTourScene"), nullptr);
    EXPECT_NE(world.Find("Menu Canvas"), nullptr);
    EXPECT_FALSE(world.QuitRequested());
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

}  // namespace
