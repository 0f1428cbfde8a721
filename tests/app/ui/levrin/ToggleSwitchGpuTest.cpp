// The switch template drawn by the OpenGL back end (headless, EGL): three switches made
// from the one template, off, on and locked, each painting its own copies of the blend
// material. The picture is written to the build folder as ui-switch-gpu-test.png.

#include "app/ui/levrin/ToggleButton.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Engine::Color;
using Engine::Image;
using Levrin::ToggleButton;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The pixel at (x, y), y up from the lower edge.
const uint8_t* Pixel(const Image& image, int x, int y) { return image.At(x, image.height - 1 - y); }

void ExpectColour(const Image& image, int x, int y, const Color& expected, const char* what) {
    const uint8_t* p = Pixel(image, x, y);
    EXPECT_NEAR(p[0], expected.r * 255.0f, 3.0f) << what;
    EXPECT_NEAR(p[1], expected.g * 255.0f, 3.0f) << what;
    EXPECT_NEAR(p[2], expected.b * 255.0f, 3.0f) << what;
}

TEST(ToggleSwitchGpu, OffOnAndLockedFromOneTemplate) {
    Engine::Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
    Engine::GlDevice device;
    std::string error;
    ASSERT_TRUE(Engine::CreateHeadlessGlDevice(kWidth, kHeight, device, error)) << error;
    Engine::LogCapture log;
    {
        Engine::World world;
        world.CreateScene("SwitchTest");
        Engine::RenderSystem render(world, *device.backend, kWidth, kHeight);
        Engine::CanvasSystem canvases(world, render);
        Engine::AssetStore store(SOLAR_ASSET_ROOT);
        Engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& backdrop = world.CreateObject("Backdrop").AddComponent<Engine::UIImage>();
        backdrop.GetTransform().SetParent(&canvas.GetTransform(), false);
        backdrop.GetRectTransform().SetSizeDelta({600.0f, 200.0f});
        backdrop.SetColor({0.05f, 0.06f, 0.1f, 1.0f});

        const Engine::AssetRef<Engine::Template> switchTemplate = store.Load<Engine::Template>("templates/ToggleSwitch.template.json");
        ASSERT_TRUE(switchTemplate);
        auto make = [&](const char* name, float x) -> ToggleButton& {
            Engine::SceneObject& o = Engine::Instantiate(switchTemplate, &canvas.GetTransform());
            o.SetName(name);
            dynamic_cast<Engine::RectTransform&>(o.GetTransform()).SetAnchoredPosition({x, 0.0f});
            return *o.GetComponent<ToggleButton>();
        };
        ToggleButton& off = make("Off", -150.0f);
        ToggleButton& on = make("On", 0.0f);
        ToggleButton& locked = make("Locked", 150.0f);
        world.Step(0.1f);
        on.Click();
        locked.Click();
        locked.SetInteraction(false);
        world.StepFrames(3, 0.1f);  // a tenth of a second: t = 1, the glide ends in one frame

        Image image;
        world.Step(0.1f);
        ASSERT_TRUE(render.ReadPixels(image));
        ASSERT_TRUE(Engine::WritePng(image, std::string(SOLAR_BUILD_DIR) + "/ui-switch-gpu-test.png", error)) << error;

        // The centres: (170, 180), (320, 180), (470, 180); the knob at -20 (off) or +20 (on).
        ExpectColour(image, 170 + 28, 180, off.backgroundColorOff, "off: the track in its off colour");
        ExpectColour(image, 170 - 20, 180, off.leverColorOff, "off: the knob on the left");
        ExpectColour(image, 320 - 28, 180, on.backgroundColorOn, "on: the track in its on colour");
        ExpectColour(image, 320 + 20, 180, on.leverColorOn, "on: the knob on the right");
        ExpectColour(image, 470 - 28, 180, ToggleButton::kGrey, "locked: a grey track");
        ExpectColour(image, 470 + 20, 180, ToggleButton::kGrey, "locked: a grey knob on the on side");
        ExpectColour(image, 470 + 20, 180 + 23, Color(0.3f, 0.3f, 0.3f, 1.0f), "locked: the knob's darker rim");

        // Each switch paints copies of its own; the template's material stays as it was.
        EXPECT_NE(off.WorkingBackgroundMaterial(), locked.WorkingBackgroundMaterial());
        const auto& shared = off.material.Shared();
        EXPECT_EQ(shared->GetColor("_Color1"), Color(1, 1, 1, 1));
        EXPECT_EQ(shared->GetFloat("_Blend"), 0.0f);
        EXPECT_TRUE(off.IsOn() == false && on.IsOn() && locked.IsOn());
    }
    EXPECT_EQ(log.CountType(Engine::LogType::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().message);
}

}  // namespace
