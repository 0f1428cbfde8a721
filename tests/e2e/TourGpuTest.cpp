// The guided tour in "SolarSystemScene" drawn by the OpenGL back end (headless, EGL): the rig
// arrived at Jupiter, and the Earth's body panel with a switch on and its description. The
// pictures are written to the build folder as tour-jupiter-gpu-test.png and
// tour-earth-panel-gpu-test.png (the panel alone, cut out of the view).

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/tour/TourController.h"
#include "app/tour/TourTarget.h"
#include "app/ui/levrin/ToggleButton.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/scene/World.h"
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
using Engine::SceneObject;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class TourGpu : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Engine::Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
        device = std::make_unique<Engine::GlDevice>();
        if (!Engine::CreateHeadlessGlDevice(kWidth, kHeight, *device, setupError)) device.reset();
    }
    static void TearDownTestSuite() { device.reset(); }

    void SetUp() override {
        ASSERT_NE(device, nullptr) << "no headless OpenGL context: " << setupError;
        LanguageManager::currentLanguage = "english";
        world = std::make_unique<Engine::World>();
        render = std::make_unique<Engine::RenderSystem>(*world, *device->backend, kWidth, kHeight);
        canvases = std::make_unique<Engine::CanvasSystem>(*world, *render);
        input = std::make_unique<Engine::InputSystem>(*world);
        store = std::make_unique<Engine::AssetStore>(SOLAR_ASSET_ROOT);
        scenes = std::make_unique<Engine::SceneManager>(*world, *store, Engine::BuildList::Load(*store));
        ASSERT_TRUE(scenes->LoadScene("SolarSystemScene"));
        world->StepFrames(2, world->GetClock().fixedDeltaTime);  // the stops' start, and their panels hidden
        tour = world->FindObjectOfType<TourController>();
        ASSERT_NE(tour, nullptr);
        rig = world->FindWithTag("XRRig");
        ASSERT_NE(rig, nullptr);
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

    // Travels to the body's stop and steps until the glide ends; then the rig turns to the
    // way the stop faces, as the user at the anchor would look, and the scales settle.
    TourTarget& Arrive(const std::string& body) {
        SceneObject* instance = world->Find("AstroBody (Satellite (" + body + "))");
        EXPECT_NE(instance, nullptr) << body;
        TourTarget& stop = *instance->GetComponent<TourTarget>();
        tour->TravelTo(&stop);
        for (int frame = 0; frame < 10 * 60 && tour->IsTravelling(); ++frame) world->Step(0.1f);
        EXPECT_FALSE(tour->IsTravelling()) << body;
        rig->GetTransform().SetRotation(stop.rigTransform->Parent()->Rotation());
        world->StepFrames(3, world->GetClock().fixedDeltaTime);
        return stop;
    }

    PixelBox BoxOf(const SceneObject& object) const {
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
        PixelBox box{static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(kHeight - y1)),
                     static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(kHeight - y0))};
        box.left = std::clamp(box.left, 0, kWidth);
        box.right = std::clamp(box.right, 0, kWidth);
        box.top = std::clamp(box.top, 0, kHeight);
        box.bottom = std::clamp(box.bottom, 0, kHeight);
        return box;
    }
    static double BrightShare(const Image& image, const PixelBox& box, int threshold) {
        int bright = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                const uint8_t* p = image.At(x, y);
                if (p[0] > threshold && p[1] > threshold && p[2] > threshold) ++bright;
            }
        }
        return static_cast<double>(bright) / std::max(1, box.Width() * box.Height());
    }
    static Image Crop(const Image& image, const PixelBox& box) {
        Image out;
        out.width = box.Width();
        out.height = box.Height();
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
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::RenderSystem> render;
    std::unique_ptr<Engine::CanvasSystem> canvases;
    std::unique_ptr<Engine::InputSystem> input;
    std::unique_ptr<Engine::AssetStore> store;
    std::unique_ptr<Engine::SceneManager> scenes;
    TourController* tour = nullptr;
    SceneObject* rig = nullptr;
};

std::unique_ptr<Engine::GlDevice> TourGpu::device;
std::string TourGpu::setupError;

TEST_F(TourGpu, TheRigArrivedAtJupiterSeesThePlanetBetweenItsPanelAndItsInfoWindow) {
    Engine::LogCapture log;
    Arrive("Jupiter");
    Image image;
    ASSERT_TRUE(render->ReadPixels(image));
    Write(image, "tour-jupiter-gpu-test.png");

    // Jupiter fills the middle of the view; the panel and the window stand at its sides.
    const PixelBox middle{kWidth / 2 - 40, kHeight / 2 - 40, kWidth / 2 + 40, kHeight / 2 + 40};
    EXPECT_GT(BrightShare(image, middle, 60), 0.5);
    const PixelBox panel = BoxOf(world->Find("AstroBody (Satellite (Jupiter))")->GetTransform().Find("TourPivot/Panel")->GetSceneObject());
    const PixelBox window = BoxOf(*world->Find("InfoWindowJupiter"));
    EXPECT_LT(panel.right, kWidth / 2);
    EXPECT_GT(window.left, kWidth / 2);
    EXPECT_GT(BrightShare(image, window, 150), 0.01);  // its texts
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST_F(TourGpu, TheEarthsPanelShowsItsSwitchesAndTheDescriptionOfTheOneSwitchedOn) {
    Engine::LogCapture log;
    TourTarget& earth = Arrive("Earth");
    Engine::Transform& toggles = *earth.featureToggleParent;
    ASSERT_EQ(toggles.ChildCount(), 6u);  // five switches and the description
    toggles.GetChild(2).GetSceneObject().GetComponent<Levrin::ToggleButton>()->Click();  // the ionosphere
    world->StepFrames(10, world->GetClock().fixedDeltaTime);
    const Engine::Text& description = *toggles.GetChild(5).GetSceneObject().GetComponent<Engine::Text>();
    EXPECT_NE(description.GetText().find("ions"), std::string::npos) << description.GetText();

    Image image;
    ASSERT_TRUE(render->ReadPixels(image));
    Write(image, "tour-earth-scene-gpu-test.png");
    const PixelBox box = BoxOf(*toggles.GetSceneObject().ParentObject());
    ASSERT_GT(box.Width(), 150);
    ASSERT_GT(box.Height(), 200);
    Write(Crop(image, box), "tour-earth-panel-gpu-test.png");
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(BrightShare(image, BoxOf(toggles.GetChild(i).GetSceneObject()), 150), 0.01);
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

}  // namespace
