// The time panel of "SolarSystemScene" drawn by the OpenGL back end (headless, EGL) in
// Finnish: the scene from its file, the clock at a fixed instant, the panel shown by the
// "Menu" action. The whole view and the panel alone are written to the build folder as
// time-panel-fi-scene-gpu-test.png and time-panel-fi-gpu-test.png.

#include "app/astro/AstroTime.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/ui/GlobalUIHandler.h"
#include "tests/engine/base/TzScope.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/base/DateTime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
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

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A box of pixels, columns left..right, rows top..bottom counted from the top (exclusive ends).
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class TimePanelGpu : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Engine::Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
        device = std::make_unique<Engine::GlDevice>();
        if (!Engine::CreateHeadlessGlDevice(kWidth, kHeight, *device, setupError)) device.reset();
    }
    static void TearDownTestSuite() { device.reset(); }

    void SetUp() override {
        ASSERT_NE(device, nullptr) << "no headless OpenGL context: " << setupError;
        world = std::make_unique<Engine::World>();
        render = std::make_unique<Engine::RenderSystem>(*world, *device->backend, kWidth, kHeight);
        canvases = std::make_unique<Engine::CanvasSystem>(*world, *render);
        input = std::make_unique<Engine::InputSystem>(*world);
        store = std::make_unique<Engine::AssetStore>(SOLAR_ASSET_ROOT);
        scenes = std::make_unique<Engine::SceneManager>(*world, *store, Engine::BuildList::Load(*store));
    }
    void TearDown() override {
        scenes.reset();
        store.reset();
        input.reset();
        canvases.reset();
        render.reset();
        world.reset();
        LanguageManager::currentLanguage = "english";
    }

    // The screen box of a user-interface element, from its world corners.
    PixelBox BoxOf(const Engine::SceneObject& object) const {
        auto& rect = dynamic_cast<Engine::RectTransform&>(object.GetTransform());
        const Engine::Camera* camera = Engine::Camera::Main();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Engine::Vector3& corner : rect.WorldCorners()) {
            const Engine::Vector3 p = camera->WorldToScreenPoint(corner);
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // Screen points count y up from the lower edge; the picture's rows from the top.
        return {static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(kHeight - y1)),
                static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(kHeight - y0))};
    }
    static const uint8_t* Pixel(const Image& image, int x, int y) { return image.At(x, y); }
    // The share of the box's pixels brighter than the threshold in every channel.
    static double BrightShare(const Image& image, const PixelBox& box, int threshold) {
        int bright = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                const uint8_t* p = Pixel(image, x, y);
                if (p[0] > threshold && p[1] > threshold && p[2] > threshold) ++bright;
            }
        }
        return static_cast<double>(bright) / std::max(1, box.Width() * box.Height());
    }
    static Image Crop(const Image& image, const PixelBox& box) {
        Image out;
        out.width = box.Width();
        out.height = box.Height();
        out.rgba.reserve(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
        for (int y = box.top; y < box.bottom; ++y) {
            const uint8_t* row = image.At(box.left, y);
            out.rgba.insert(out.rgba.end(), row, row + static_cast<size_t>(out.width) * 4);
        }
        return out;
    }
    static void Write(const Image& image, const char* name) {
        std::string error;
        EXPECT_TRUE(Engine::WritePng(image, std::string(SOLAR_BUILD_DIR) + "/" + name, error)) << error;
    }

    static std::unique_ptr<Engine::GlDevice> device;
    static std::string setupError;
    Testing::TzScope zone{"Europe/Helsinki"};
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::RenderSystem> render;
    std::unique_ptr<Engine::CanvasSystem> canvases;
    std::unique_ptr<Engine::InputSystem> input;
    std::unique_ptr<Engine::AssetStore> store;
    std::unique_ptr<Engine::SceneManager> scenes;
};

std::unique_ptr<Engine::GlDevice> TimePanelGpu::device;
std::string TimePanelGpu::setupError;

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
    Write(image, "time-panel-fi-scene-gpu-test.png");
    const PixelBox box = BoxOf(panel->GetSceneObject());
    ASSERT_GT(box.Width(), 200);
    ASSERT_GT(box.Height(), 100);
    ASSERT_GE(box.left, 0);
    ASSERT_LE(box.right, kWidth);
    ASSERT_LE(box.bottom, kHeight);
    Write(Crop(image, box), "time-panel-fi-gpu-test.png");

    // The panel's dark blue ground, seen between the rows at its left and right edges.
    const uint8_t* ground = Pixel(image, box.left + 4, (box.top + box.bottom) / 2);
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
                const uint8_t* p = Pixel(image, x, y);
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
