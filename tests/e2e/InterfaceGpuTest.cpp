// The interface of "SolarSystemScene" drawn by the OpenGL back end, headless at 1280 x 720:
// the badges with their localised titles, and the time panel once the "Menu" action shows
// it. Pictures: interface-gpu-test-*.png in the build folder.

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/ui/GlobalUIPanel.h"
#include "app/ui/OverlayIcon.h"

#include "tests/support/GpuTest.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace Engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class InterfaceGpu : public Testing::GpuSceneTest<kWidth, kHeight> {
protected:
    void TearDown() override {
        LanguageManager::currentLanguage = "english";
        GpuSceneTest::TearDown();
    }

    // Pixels of the element's rectangle on screen that are bright (every channel above 150,
    // where the panels and buttons are dark blue): the ink of the texts on it. -1 when the
    // element is not on the screen.
    static int InkOver(const Image& image, const Camera& camera, const RectTransform& element) {
        int left = kWidth;
        int right = 0;
        int bottom = kHeight;
        int top = 0;
        for (const Vector3& corner : element.WorldCorners()) {
            const Vector3 s = camera.WorldToScreenPoint(corner);
            if (s.z <= 0.0f) return -1;
            left = std::min(left, static_cast<int>(s.x));
            right = std::max(right, static_cast<int>(s.x));
            bottom = std::min(bottom, static_cast<int>(s.y));
            top = std::max(top, static_cast<int>(s.y));
        }
        if (right <= 0 || left >= kWidth || top <= 0 || bottom >= kHeight) return -1;
        int ink = 0;
        for (int y = std::max(bottom, 0); y < std::min(top, kHeight); ++y) {
            for (int x = std::max(left, 0); x < std::min(right, kWidth); ++x) {
                const uint8_t* p = image.At(x, kHeight - 1 - y);
                ink += p[0] > 150 && p[1] > 150 && p[2] > 150 ? 1 : 0;
            }
        }
        return ink;
    }
};

TEST_F(InterfaceGpu, TheBadgesShowTheirLocalisedTitlesAndTheMenuActionShowsTheTimePanel) {
    ASSERT_TRUE(scenes->LoadScene("SolarSystemScene"));
    ASSERT_NE(LanguageManager::Instance(), nullptr);
    LanguageManager::Instance()->ChangeLanguage("finnish");  // as the language buttons do
    LogCapture log;
    world->StepFrames(300, world->GetClock().fixedDeltaTime);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    Image image = Picture("interface-gpu-test-badges.png");
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);

    // Every badge that shows has its title in Finnish, and the title's letters are drawn on
    // its button.
    int shown = 0;
    for (OverlayIcon* badge : world->FindObjectsOfType<OverlayIcon>()) {
        if (badge->canvasGroup->alpha < 1.0f) continue;
        const RectTransform& button = *badge->buttonTransform;
        const int ink = InkOver(image, *camera, button);
        if (ink < 0) continue;  // off the screen
        SCOPED_TRACE(badge->GetSceneObject().Name() + ": " + badge->titleText->GetText());
        ++shown;
        EXPECT_GT(ink, 20) << "the title is drawn";
    }
    EXPECT_GE(shown, 5);
    Text* sun = nullptr;
    for (OverlayIcon* badge : world->FindObjectsOfType<OverlayIcon>()) {
        if (badge->GetSceneObject().Name() == "OverlayIcon (Satellite (Sun))") sun = badge->titleText.Get();
    }
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->GetText(), "Aurinko");

    // The "Menu" action: the right stick's click.
    GlobalUIPanel* panel = GlobalControl::Instance()->globalUI.Get();
    ASSERT_NE(panel, nullptr);
    input->RightHand()->Set("joystickClicked", true);
    world->Step();
    input->RightHand()->Set("joystickClicked", false);
    world->StepFrames(3, world->GetClock().fixedDeltaTime);
    ASSERT_TRUE(panel->Active());
    image = Picture("interface-gpu-test-panel.png");
    for (const char* name : {"SimulationDate", "SimulationTime", "SimYearField"}) {
        SceneObject* field = world->Find(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_GT(InkOver(image, *camera, field->GetComponent<Text>()->GetRectTransform()), 30) << name;
    }

    // The settings window beside it, opened by its button.
    world->Find("SettingsButton")->GetComponent<Button>()->Click();
    world->StepFrames(2, world->GetClock().fixedDeltaTime);
    image = Picture("interface-gpu-test-settings.png");
    SceneObject* title = world->Find("SettingsWindow")->GetTransform().Find("Frame/Title") != nullptr
                             ? &world->Find("SettingsWindow")->GetTransform().Find("Frame/Title")->GetSceneObject()
                             : nullptr;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->GetText(), "Asetukset");
    EXPECT_GT(InkOver(image, *camera, title->GetComponent<Text>()->GetRectTransform()), 30);
}

}  // namespace
