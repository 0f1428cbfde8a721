// The settings window's switches and the BepiColombo fly-by at Venus in "SolarSystemScene",
// drawn by the OpenGL back end, headless at 1280 x 720. Pictures in the build folder:
// settings-switches-gpu-test.png (the window alone, in Swedish, the labels' switch off) and
// flyby-venus-gpu-test.png (the view from the rig placed beside Venus a second after the
// fly-by switch turned on).

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/tour/TourController.h"
#include "app/tour/TourTarget.h"
#include "app/ui/GlobalUIPanel.h"
#include "app/ui/SwitchList.h"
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
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace Engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A box of pixels, rows counted from the top (exclusive ends).
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class DataLayersGpu : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
        std::string error;
        device = std::make_unique<GlDevice>();
        ASSERT_TRUE(CreateHeadlessGlDevice(kWidth, kHeight, *device, error)) << error;
        world = std::make_unique<World>();
        render = std::make_unique<RenderSystem>(*world, *device->backend, kWidth, kHeight);
        canvases = std::make_unique<CanvasSystem>(*world, *render);
        input = std::make_unique<InputSystem>(*world);
        store = std::make_unique<AssetStore>(SOLAR_ASSET_ROOT);
        scenes = std::make_unique<SceneManager>(*world, *store, BuildList::Load(*store));
        ASSERT_TRUE(scenes->LoadScene("SolarSystemScene"));
        world->StepFrames(2, world->GetClock().fixedDeltaTime);  // the stops' start, and their panels hidden
    }
    void TearDown() override {
        LanguageManager::currentLanguage = "english";
        scenes.reset();
        store.reset();
        input.reset();
        canvases.reset();
        render.reset();
        world.reset();
        device.reset();
    }

    Image Picture() {
        Image image;
        EXPECT_TRUE(render->ReadPixels(image));
        return image;
    }
    static void Write(const Image& image, const std::string& name) {
        std::string error;
        EXPECT_TRUE(WritePng(image, std::string(SOLAR_BUILD_DIR) + "/" + name, error)) << error;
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
    // The screen box of a user-interface element, clipped to the picture.
    static PixelBox BoxOf(const SceneObject& object) {
        auto& rect = dynamic_cast<const RectTransform&>(object.GetTransform());
        const Camera* camera = Camera::Main();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vector3& corner : rect.WorldCorners()) {
            const Vector3 p = camera->WorldToScreenPoint(corner);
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
    // The share of the box's pixels for which the test holds.
    template <class Test>
    static double Share(const Image& image, const PixelBox& box, Test test) {
        int hits = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) hits += test(image.At(x, y)) ? 1 : 0;
        }
        return static_cast<double>(hits) / std::max(1, box.Width() * box.Height());
    }
    static bool Bright(const uint8_t* p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; }
    // The on colour of the switch's track: green well above red and blue.
    static bool Green(const uint8_t* p) { return p[1] > 100 && p[1] > p[0] + 40 && p[1] > p[2] + 30; }

    std::unique_ptr<GlDevice> device;
    std::unique_ptr<World> world;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<CanvasSystem> canvases;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<AssetStore> store;
    std::unique_ptr<SceneManager> scenes;
};

TEST_F(DataLayersGpu, TheSettingsWindowShowsItsFourSwitchesWithTheirLabelsAndStates) {
    LanguageManager::Instance()->ChangeLanguage("swedish");
    LogCapture log;
    input->RightHand()->Set("joystickClicked", true);  // the "Menu" action shows the time panel
    world->Step();
    input->RightHand()->Set("joystickClicked", false);
    world->Step();
    world->Find("SettingsButton")->GetComponent<Button>()->Click();
    world->Step();
    SceneObject* window = world->Find("SettingsWindow");
    ASSERT_NE(window, nullptr);
    auto* labels = world->Find("LabelsToggle")->GetComponent<Engine::Toggle>();
    ASSERT_NE(labels, nullptr);
    labels->SetIsOn(false);  // the labels off: the grey track with the knob on the left
    world->Step();

    const Image image = Picture();
    const PixelBox box = BoxOf(*window);
    ASSERT_GT(box.Width(), 150);
    ASSERT_GT(box.Height(), 120);
    Write(Crop(image, box), "settings-switches-gpu-test.png");

    struct Row {
        const char* name;
        const char* label;
        bool on;
    };
    for (const Row& row : {Row{"OrbitsToggle", "Banor", true}, Row{"LabelsToggle", "Etiketter", false},
                           Row{"InfoWindowsToggle", "Infofönster", true}, Row{"FrictionToggle", "Friktion", true}}) {
        SCOPED_TRACE(row.name);
        SceneObject& toggle = *world->Find(row.name);
        const Text& label = *toggle.GetTransform().Find("Label")->GetSceneObject().GetComponent<Text>();
        EXPECT_EQ(label.GetText(), row.label);
        EXPECT_GT(Share(image, BoxOf(label.GetSceneObject()), Bright), 0.03) << "the label is drawn";
        const PixelBox track = BoxOf(toggle.GetTransform().Find("Background")->GetSceneObject());
        const double green = Share(image, track, Green);
        // The knob stands on the side of the state: its middle is white there.
        const int knobX = row.on ? track.right - track.Height() / 2 : track.left + track.Height() / 2;
        const PixelBox knob{knobX - 3, (track.top + track.bottom) / 2 - 3, knobX + 3, (track.top + track.bottom) / 2 + 3};
        EXPECT_GT(Share(image, knob, Bright), 0.9) << "the knob is on the " << (row.on ? "right" : "left");
        if (row.on) {
            EXPECT_GT(green, 0.1) << "an on switch shows the on colour";
        } else {
            EXPECT_LT(green, 0.01) << "an off switch shows none of it";
        }
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST_F(DataLayersGpu, TheVenusFlybyPutsTheRigBesideVenusWithItsInfoWindow) {
    LogCapture log;
    auto* tour = world->FindObjectOfType<TourController>();
    ASSERT_NE(tour, nullptr);
    SceneObject* rig = world->FindWithTag("XRRig");
    ASSERT_NE(rig, nullptr);
    SceneObject& venus = *world->Find("AstroBody (Satellite (Venus))");
    TourTarget& stop = *venus.GetComponent<TourTarget>();
    tour->TravelTo(&stop);
    for (int frame = 0; frame < 120 * 60 && tour->IsTravelling(); ++frame) world->Step();
    ASSERT_FALSE(tour->IsTravelling());
    Levrin::ToggleButton& flyby = *SwitchList::BodyPanel("AstroBody (Satellite (Venus))")[1];
    flyby.Click();
    const float dt = world->GetClock().fixedDeltaTime;
    world->StepFrames(static_cast<int>(std::ceil(1.2f / dt)), dt);  // more than the second

    // The rig stands 3 units from Venus toward -z. A person there turns to look between
    // Venus and the window, which stands to Venus's right, facing them.
    SceneObject* window = world->Find("InfoWindowVenus");
    ASSERT_NE(window, nullptr);
    const Vector3 between = (venus.GetTransform().Position() + window->GetTransform().Position()) * 0.5f;
    Vector3 facing = between - rig->GetTransform().Position();
    facing.y = 0.0f;
    rig->GetTransform().SetRotation(Rotation::LookRotation(facing));
    world->Step();
    const Image image = Picture();
    Write(image, "flyby-venus-gpu-test.png");
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vector3 centre = camera->WorldToScreenPoint(venus.GetTransform().Position());
    ASSERT_GT(centre.z, 0.0f);
    ASSERT_GT(centre.x, 0.0f);
    ASSERT_LT(centre.x, static_cast<float>(kWidth));
    ASSERT_GT(centre.y, 0.0f);
    ASSERT_LT(centre.y, static_cast<float>(kHeight));
    const int cx = static_cast<int>(centre.x);
    const int cy = kHeight - 1 - static_cast<int>(centre.y);
    const PixelBox middle{std::max(cx - 10, 0), std::max(cy - 10, 0), std::min(cx + 10, kWidth), std::min(cy + 10, kHeight)};
    // Its night side faces the rig (the Sun stands beyond it): dim, but not the sky.
    EXPECT_GT(Share(image, middle, [](const uint8_t* p) { return p[0] + p[1] + p[2] > 45; }), 0.8)
        << "Venus is drawn there";
    const PixelBox windowBox = BoxOf(*window);
    EXPECT_GT(windowBox.left, cx) << "the window stands right of Venus";
    EXPECT_GT(Share(image, windowBox, Bright), 0.01) << "its texts are drawn";
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

}  // namespace
