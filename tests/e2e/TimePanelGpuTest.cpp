// The time panel of "SolarSystemScene" drawn by the OpenGL back end (headless, EGL) in
// Finnish: the scene from its file, the clock at a fixed instant, the panel shown by the
// "Menu" action. The whole view and the panel alone are written to the build folder as
// time-panel-fi-scene-gpu-test.png and time-panel-fi-gpu-test.png.

#include "app/astro/AstroTime.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/ui/GlobalUIHandler.h"
#include "tests/engine/base/TzScope.h"

#include "tests/support/GpuTest.h"

#include "engine/base/DateTime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using Engine::Image;
using Engine::LogType;
using Testing::BrightShare;
using Testing::Crop;
using Testing::PixelBox;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class TimePanelGpu : public Testing::GpuSceneTest<kWidth, kHeight> {
protected:
    void TearDown() override {
        GpuSceneTest::TearDown();
        LanguageManager::currentLanguage = "english";
    }

    // The screen box of a user-interface element, from its world corners.
    static PixelBox BoxOf(const Engine::SceneObject& object) {
        return Testing::ScreenBox(object, *Engine::Camera::Main(), kHeight);
    }

    Testing::TzScope zone{"Europe/Helsinki"};
};

TEST_F(TimePanelGpu, TheShownPanelDrawsItsFinnishTextsOnItsBackground) {
    LanguageManager::currentLanguage = "finnish";
    Engine::LogCapture log;
    ASSERT_TRUE(scenes->LoadScene("SolarSystemScene"));
    GlobalControl* control = GlobalControl::Instance();
    ASSERT_NE(control, nullptr);
    control->simulationSpeed = 0.0f;
    control->currentTime = Astro::AstroTime(Engine::DateTime(2024, 2, 29, 18, 30, 5, Engine::DateTimeKind::Utc)).t;
    world->Step();
    input->RightHand()->Set("joystickClicked", true);  // the "Menu" action
    world->Step();
    input->RightHand()->Set("joystickClicked", false);
    world->Step();
    world->Find("DayButton")->GetComponent<Engine::Button>()->Click();
    world->StepFrames(3, world->GetClock().fixedDeltaTime);

    auto* panel = dynamic_cast<GlobalUIHandler*>(control->globalUI.Get());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Active());
    EXPECT_EQ(panel->simulationDateField->GetText(), "2024-02-29");
    EXPECT_EQ(panel->simulationTimeField->GetText(), "18.30.05 UTC");
    EXPECT_EQ(world->Find("UnitLabel")->GetComponent<Engine::Text>()->GetText(), "P\xC3\xA4iv\xC3\xA4");

    Image image;
    ASSERT_TRUE(render->ReadPixels(image));
    Testing::WritePicture(image, "time-panel-fi-scene-gpu-test.png");
    const PixelBox box = BoxOf(panel->GetSceneObject());
    ASSERT_GT(box.Width(), 200);
    ASSERT_GT(box.Height(), 100);
    ASSERT_GE(box.left, 0);
    ASSERT_LE(box.right, kWidth);
    ASSERT_LE(box.bottom, kHeight);
    Testing::WritePicture(Crop(image, box), "time-panel-fi-gpu-test.png");

    // The panel's dark blue ground, seen between the rows at its left and right edges.
    const uint8_t* ground = image.At(box.left + 4, (box.top + box.bottom) / 2);
    EXPECT_GT(ground[2], ground[0]);
    EXPECT_LT(ground[0], 60);
    // Every text and label draws ink on its own place; a box without text draws none.
    for (const char* name : {"SimulationDate", "SimulationTime", "UnitLabel", "UnitValue", "SimDayField"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(BrightShare(image, BoxOf(*world->Find(name)), 120), 0.03);
    }
    // The date and the time on the first row stand apart: between the middles of their boxes
    // runs a band of columns without ink.
    {
        const PixelBox date = BoxOf(*world->Find("SimulationDate"));
        const PixelBox time = BoxOf(*world->Find("SimulationTime"));
        const int top = std::max(date.top, time.top);
        const int bottom = std::min(date.bottom, time.bottom);
        int gap = 0;
        int widest = 0;
        for (int x = (date.left + date.right) / 2; x < (time.left + time.right) / 2; ++x) {
            bool ink = false;
            for (int y = top; y < bottom && !ink; ++y) {
                const uint8_t* p = image.At(x, y);
                ink = p[0] > 120 && p[1] > 120 && p[2] > 120;
            }
            gap = ink ? 0 : gap + 1;
            widest = std::max(widest, gap);
        }
        EXPECT_GE(widest, 8) << "the date and the time meet";
    }
    for (const char* button : {"YearButton", "MonthButton", "DayButton", "HourButton", "ResetButton"}) {
        SCOPED_TRACE(button);
        const PixelBox label = BoxOf(*world->Find(button));
        EXPECT_GT(BrightShare(image, label, 150), 0.02);
    }
    EXPECT_EQ(log.CountContaining(LogType::Warning, "missing"), 0) << "every Finnish letter is in the font";
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

}  // namespace
