// The hand menu on a phone, drawn by the OpenGL back end (headless, EGL): "SolarSystemScene"
// from its file with the input system in phone mode, the time panel shown by a double tap. On a
// phone the panel's canvas is a screen overlay and its content a 460 x 270 pixel panel centred
// across the screen at 30 % of its height, over the scene seen through the phone's wider view.
// The picture is written to the build folder as phone-hand-menu-gpu-test.png.

#include "app/astro/AstroTime.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/ui/GlobalUIPanel.h"

#include "tests/support/GpuTest.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/base/DateTime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using Engine::Image;
using Engine::LogType;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using Testing::BrightShare;
using Testing::PixelBox;

// The picture box of an element of a screen overlay, whose world corners are screen pixels
// from the lower left.
PixelBox OverlayBox(const Engine::SceneObject& object) {
    const auto corners = dynamic_cast<const Engine::RectTransform&>(object.GetTransform()).WorldCorners();
    return {static_cast<int>(std::lround(corners[0].x)), static_cast<int>(std::lround(kHeight - corners[2].y)),
            static_cast<int>(std::lround(corners[2].x)), static_cast<int>(std::lround(kHeight - corners[0].y))};
}

class PhoneHandMenuGpu : public Testing::GpuTest<kWidth, kHeight> {};

TEST_F(PhoneHandMenuGpu, ADoubleTapShowsTheTimePanelAsAScreenPanel) {
    ASSERT_TRUE(DeviceReady());
    LanguageManager::currentLanguage = "english";
    Engine::LogCapture log;
    {
        Engine::World world;
        Engine::RenderSystem render(world, *device->backend, kWidth, kHeight);
        Engine::CanvasSystem canvases(world, render);
        Engine::InputSystem input(world);
        input.SetHeadsetMode(false);
        Engine::PointerInputModule pointers(world);
        Engine::AssetStore store(SOLAR_ASSET_ROOT);
        Engine::SceneManager scenes(world, store, Engine::BuildList::Load(store));
        ASSERT_TRUE(scenes.LoadScene("SolarSystemScene"));
        GlobalControl* control = GlobalControl::Instance();
        ASSERT_NE(control, nullptr);
        control->simulationSpeed = 0.0f;
        control->currentTime = Astro::AstroTime(Engine::DateTime(2025, 6, 21, 12, 0, 0, Engine::DateTimeKind::Utc)).t;
        world.StepFrames(200, world.GetClock().fixedDeltaTime);  // the scales glide to their targets
        GlobalUIPanel* panel = control->globalUI.Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->Active());

        // Two quick taps in an empty corner of the screen (pixels from the lower left).
        Engine::Touchscreen& touches = input.Touches();
        for (int tap = 0; tap < 2; ++tap) {
            touches.Begin(0, {1220.0f, 690.0f});
            world.Step();
            touches.End(0);
            world.StepFrames(2, world.GetClock().fixedDeltaTime);
        }
        world.StepFrames(3, world.GetClock().fixedDeltaTime);
        ASSERT_TRUE(panel->Active());
        EXPECT_EQ(panel->GetComponent<Engine::Canvas>()->renderMode, Engine::RenderMode::ScreenSpaceOverlay);
        EXPECT_FLOAT_EQ(Engine::Camera::Main()->fieldOfView, 73.0f);

        Image image;
        ASSERT_TRUE(render.ReadPixels(image));
        Testing::WritePicture(image, "phone-hand-menu-gpu-test.png");

        const PixelBox box = OverlayBox(*world.Find("Panel"));
        EXPECT_EQ(box.left, 640 - 230);
        EXPECT_EQ(box.right, 640 + 230);
        EXPECT_EQ(box.top, kHeight - 216 - 135);
        EXPECT_EQ(box.bottom, kHeight - 216 + 135);
        // The panel's dark blue ground at its left edge, half way down.
        const uint8_t* ground = image.At(box.left + 4, (box.top + box.bottom) / 2);
        EXPECT_GT(ground[2], ground[0]);
        EXPECT_LT(ground[0], 60);
        // The date, the time and the stepper's value draw their ink inside the panel.
        for (const char* name : {"SimulationDate", "SimulationTime", "UnitValue"}) {
            SCOPED_TRACE(name);
            const PixelBox text = OverlayBox(*world.Find(name));
            EXPECT_GE(text.left, box.left);
            EXPECT_LE(text.right, box.right);
            EXPECT_GT(BrightShare(image, text, 150), 0.03);
        }
        world.Quit();
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    LanguageManager::currentLanguage = "english";
}

}  // namespace
