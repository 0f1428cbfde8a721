// The app's scenes from their files on a headset and on a phone (null back end): what the
// device adaptation makes of each at its start, the phone's back key in each scene, and the
// localised texts of a scene loaded while another language is current.

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/rig/AndroidPhoneControl.h"
#include "app/rig/AutoSetEventCamera.h"
#include "app/ui/GlobalUIPanel.h"
#include "app/ui/HandUIManager.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/xr/XRController.h"
#include "engine/xr/XRInteractorLineVisual.h"
#include "tests/support/CaseName.h"
#include "tests/support/DesktopInputSteps.h"
#include "tests/support/HeadlessSceneTest.h"
#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using Engine::SceneObject;
using Engine::Vector3;
using Testing::ExpectNear;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

enum class Device { Headset, Phone };

// A world as the runner makes it, in the given device mode; scenes from the app's assets.
class DeviceScene : public Testing::HeadlessSceneTest<kWidth, kHeight> {
protected:
    ~DeviceScene() override { LanguageManager::currentLanguage = "english"; }

    void Load(const std::string& scene, Device device) {
        LanguageManager::currentLanguage = "english";
        input.SetHeadsetMode(device == Device::Headset);
        ASSERT_TRUE(scenes.LoadScene(scene));
        ASSERT_EQ(scenes.ActiveSceneName(), scene);
        world.Step();  // the before-the-first-frame steps
    }
    SceneObject& Named(const std::string& name) {
        SceneObject* object = world.Find(name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) throw std::runtime_error("no " + name);
        return *object;
    }
    // The first object of that name, active or not, in any loaded scene (pre-order).
    SceneObject* AnyNamed(const std::string& name) const {
        for (SceneObject* root : world.RootObjects()) {
            if (SceneObject* found = Under(*root, name)) return found;
        }
        return nullptr;
    }
    static SceneObject* Under(SceneObject& object, const std::string& name) {
        if (object.Name() == name) return &object;
        for (size_t i = 0; i < object.ChildObjectCount(); ++i) {
            if (SceneObject* found = Under(object.ChildObject(i), name)) return found;
        }
        return nullptr;
    }

    Engine::LogCapture log;
};

// ---------------------------------------------------------------- adaptation at the start

struct StartCase {
    std::string name;
    std::string scene;
    Device device;
    float fieldOfView;
    Vector3 rigPosition;  // local
    bool controllers;     // models made and lines enabled
    bool deviceSimulator;
};

class SceneStart : public DeviceScene, public ::testing::WithParamInterface<StartCase> {};

// Both scenes carry AdjustXRRig and AdjustAndroid on the rig: before the first frame the
// rig's world yaw of 90 is what stays, on either device (facing the menu, or the Sun).
TEST_P(SceneStart, AdaptsCameraRigControllersAndObjectsToTheDevice) {
    const StartCase& c = GetParam();
    Load(c.scene, c.device);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(log.CountContaining(LogType::Warning, "is not set; skipped"), 0);

    ASSERT_NE(Engine::Camera::Main(), nullptr);
    EXPECT_FLOAT_EQ(Engine::Camera::Main()->fieldOfView, c.fieldOfView);
    const Engine::Transform& rig = world.FindWithTag("XRRig")->GetTransform();
    ExpectNear(rig.LocalPosition(), c.rigPosition, 1e-4f);
    EXPECT_LT(Engine::Rotation::Angle(rig.Rotation(), Engine::Rotation::Euler(0.0f, 90.0f, 0.0f)), 0.01f);

    for (const char* hand : {"LeftHand Controller", "RightHand Controller"}) {
        SCOPED_TRACE(hand);
        SceneObject& controllerObject = Named(hand);
        auto* controller = controllerObject.GetComponent<Engine::XRController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->Model() != nullptr, c.controllers);
        EXPECT_EQ(controllerObject.GetComponent<Engine::XRInteractorLineVisual>()->IsEnabled(), c.controllers);
        if (!c.controllers) {
            EXPECT_FALSE(controllerObject.GetComponent<Engine::MeshRenderer>()->IsEnabled());
        }
    }
    ASSERT_NE(AnyNamed("XR Device Simulator"), nullptr);
    EXPECT_EQ(AnyNamed("XR Device Simulator")->ActiveSelf(), c.deviceSimulator);
    ASSERT_NE(AnyNamed("Base Grid"), nullptr);
    EXPECT_FALSE(AnyNamed("Base Grid")->ActiveSelf());
    if (c.scene == "Menu") {
        ASSERT_NE(AnyNamed("InstructionsButton"), nullptr);
        EXPECT_EQ(AnyNamed("InstructionsButton")->ActiveSelf(), c.device == Device::Headset);
    }
    // Every world-space canvas takes the main camera as its event camera.
    for (Engine::Canvas* canvas : world.FindObjectsOfType<Engine::Canvas>()) {
        if (canvas->GetComponent<AutoSetEventCamera>() == nullptr) continue;
        EXPECT_EQ(canvas->worldCamera.Get(), Engine::Camera::Main()) << canvas->GetSceneObject().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneStart,
    ::testing::Values(StartCase{"MenuHeadset", "Menu", Device::Headset, 50.0f, {2.0f, 0.0f, 0.0f}, true, true},
                      StartCase{"MenuPhone", "Menu", Device::Phone, 50.0f, {2.0f, 0.0f, 0.0f}, false, false},
                      StartCase{"SolarSystemSceneHeadset", "SolarSystemScene", Device::Headset, 50.0f,
                                {-133.9f, 44.1f, 0.0f}, true, true},
                      StartCase{"SolarSystemScenePhone", "SolarSystemScene", Device::Phone, 73.0f,
                                {-133.9f, 44.1f, 0.0f}, false, false},
                      StartCase{"TourSceneHeadset", "SolarSystemTourScene", Device::Headset, 50.0f,
                                {-133.9f, 44.1f, 0.0f}, true, true},
                      StartCase{"TourScenePhone", "SolarSystemTourScene", Device::Phone, 73.0f,
                                {-133.9f, 44.1f, 0.0f}, false, false}),
    Testing::CaseName());

// On a phone the time panel (the hand menu) becomes a screen panel: its content, 460 x 270
// pixels, centred across the screen at 30 % of its height. On a headset it stays in the world.
TEST_F(DeviceScene, OnAPhoneTheTimePanelIsAScreenPanelAndOnAHeadsetItStaysInTheWorld) {
    Load("SolarSystemScene", Device::Phone);
    auto* panel = dynamic_cast<Engine::Canvas*>(AnyNamed("TimePanel")->GetComponent<Engine::Canvas>());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->renderMode, Engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(panel->worldCamera.Get(), nullptr);  // the hand menu's placement runs after the event camera's
    AnyNamed("TimePanel")->GetComponent<GlobalUIPanel>()->SetActive(true);
    world.Step();
    auto& content = dynamic_cast<Engine::RectTransform&>(Named("Panel").GetTransform());
    const auto corners = content.WorldCorners();  // screen pixels on an overlay, from the lower left
    ExpectNear(corners[0], {640.0f - 230.0f, 216.0f - 135.0f, 0.0f}, 0.5f);
    ExpectNear(corners[2], {640.0f + 230.0f, 216.0f + 135.0f, 0.0f}, 0.5f);
}

TEST_F(DeviceScene, OnAHeadsetTheHandMenuKeepsItsWorldPlace) {
    Load("SolarSystemScene", Device::Headset);
    SceneObject* panelObject = AnyNamed("TimePanel");
    ASSERT_NE(panelObject, nullptr);
    EXPECT_EQ(panelObject->GetComponent<Engine::Canvas>()->renderMode, Engine::RenderMode::WorldSpace);
    EXPECT_FALSE(panelObject->GetComponent<HandUIManager>()->IsEnabled());
    EXPECT_EQ(log.Count(LogType::Info, "Running on an Android VR device. Disabling HandUIManager."), 1);
}

// ---------------------------------------------------------------- phone screens

struct ScreenCase {
    std::string name;
    int width;
    int height;
};

// The solar-system scene on a phone whose screen has the given size (pixels).
class PhoneScreen : public ::testing::TestWithParam<ScreenCase> {
protected:
    ~PhoneScreen() override { LanguageManager::currentLanguage = "english"; }

    // Where an element's centre shows on the screen (pixels from the lower left; z > 0 in
    // front of the camera): an overlay canvas is laid out in screen pixels.
    static Vector3 ScreenCentre(const SceneObject& element) {
        const auto corners = dynamic_cast<const Engine::RectTransform&>(element.GetTransform()).WorldCorners();
        const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const Engine::Canvas* canvas = nullptr;
        for (const SceneObject* o = &element; o != nullptr && canvas == nullptr; o = o->ParentObject()) {
            canvas = o->GetComponent<Engine::Canvas>();
        }
        if (canvas != nullptr && canvas->renderMode == Engine::RenderMode::ScreenSpaceOverlay) {
            return {centre.x, centre.y, 1.0f};
        }
        return Engine::Camera::Main()->WorldToScreenPoint(centre);
    }
    // What a finger put down at that screen point presses (it slides off and lifts elsewhere,
    // so nothing is clicked).
    SceneObject* PressedAt(const Vector3& screen) {
        input.Touches().Begin(0, {screen.x, screen.y});
        world.Step();
        SceneObject* pressed = pointers.Events().Hovered(0);
        input.Touches().Move(0, {1.0f, 1.0f});
        world.Step();
        input.Touches().End(0);
        world.Step();
        return pressed;
    }

    Engine::World world;
    Engine::InputSystem input{world};
    Engine::PointerInputModule pointers{world};
    Engine::AssetStore store{SOLAR_ASSET_ROOT};
    Engine::RenderSystem render{world, std::make_unique<Engine::NullBackend>(), GetParam().width, GetParam().height};
    Engine::CanvasSystem canvases{world, render};
    Engine::SceneManager scenes{world, store, Engine::BuildList::Load(store)};
};

// The settings window, opened from the time panel's button, shows whole on the screen beside
// the screen panel, not behind it: a finger on each of its switches, on its close button and
// on each of its texts lands on the window, at every size and shape of screen.
TEST_P(PhoneScreen, TheSettingsWindowShowsWholeAndClearOfTheTimePanel) {
    LanguageManager::currentLanguage = "english";
    input.SetHeadsetMode(false);
    ASSERT_TRUE(scenes.LoadScene("SolarSystemScene"));
    world.Step();
    ASSERT_NE(GlobalControl::Instance(), nullptr);
    GlobalUIPanel* panel = GlobalControl::Instance()->globalUI.Get();
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    world.Step();
    world.Find("SettingsButton")->GetComponent<Engine::Button>()->Click();
    world.Step();
    SceneObject* window = world.Find("SettingsWindow");
    ASSERT_NE(window, nullptr);
    std::vector<SceneObject*> targets;
    for (Engine::Toggle* toggle : window->GetComponentsInChildren<Engine::Toggle>(false)) {
        targets.push_back(&toggle->GetSceneObject());
    }
    for (Engine::Text* text : window->GetComponentsInChildren<Engine::Text>(false)) {
        targets.push_back(&text->GetSceneObject());
    }
    targets.push_back(world.Find("CloseButton"));
    ASSERT_GE(targets.size(), 10u);  // four switches with their labels, the title, the close button
    const float width = static_cast<float>(GetParam().width);
    const float height = static_cast<float>(GetParam().height);
    for (SceneObject* target : targets) {
        ASSERT_NE(target, nullptr);
        SCOPED_TRACE(Engine::ObjectPath(*target));
        const Vector3 screen = ScreenCentre(*target);
        ASSERT_TRUE(screen.z > 0.0f && screen.x >= 0.0f && screen.x <= width && screen.y >= 0.0f &&
                    screen.y <= height)
            << "off the screen at (" << screen.x << ", " << screen.y << ")";
        SceneObject* pressed = PressedAt(screen);
        ASSERT_NE(pressed, nullptr);
        EXPECT_EQ(Engine::ObjectPath(*pressed).rfind("XR Rig/Camera Offset/SettingsWindow", 0), 0u)
            << "the finger lands on " << Engine::ObjectPath(*pressed);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhoneScreen,
                         ::testing::Values(ScreenCase{"Landscape1280x720", 1280, 720},
                                           ScreenCase{"Landscape2400x1080", 2400, 1080},
                                           ScreenCase{"Portrait1080x2400", 1080, 2400},
                                           ScreenCase{"Landscape800x600", 800, 600}),
                         Testing::CaseName());

// ---------------------------------------------------------------- back key

struct BackCase {
    std::string name;
    std::string scene;
    bool quits;
};

class BackKey : public DeviceScene, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, LoadsMenuFromTheOtherScenesAndQuitsFromMenu) {
    const BackCase& c = GetParam();
    Load(c.scene, Device::Phone);
    Testing::HoldKeyForAFrame(input.Keys(), Engine::Key::Escape, [this] { world.Step(); });
    EXPECT_EQ(world.QuitRequested(), c.quits);
    EXPECT_EQ(scenes.ActiveSceneName(), "Menu");
    if (!c.quits) {
        world.Step();
        EXPECT_EQ(world.FindScene(c.scene), nullptr);
        EXPECT_NE(world.Find("Menu Canvas"), nullptr);
        EXPECT_FALSE(world.QuitRequested());
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BackKey,
                         ::testing::Values(BackCase{"MenuQuits", "Menu", true},
                                           BackCase{"SolarSystemSceneLoadsMenu", "SolarSystemScene", false},
                                           BackCase{"TourSceneLoadsMenu", "SolarSystemTourScene", false}),
                         Testing::CaseName());

// ---------------------------------------------------------------- texts in the current language

class FinnishScene : public DeviceScene, public ::testing::WithParamInterface<std::string> {};

// A scene loaded while "finnish" is current: every localised text on an active object shows
// its key's text in the current language (Finnish, or English where the table has no Finnish
// text) from the first frame, also those created after the language manager announced.
TEST_P(FinnishScene, EveryLocalisedTextIsInTheCurrentLanguageFromTheFirstFrame) {
    LanguageManager::currentLanguage = "finnish";
    input.SetHeadsetMode(true);
    ASSERT_TRUE(scenes.LoadScene(GetParam()));
    world.Step();
    const std::vector<Language::LanguageTextUpdater*> updaters =
        world.FindObjectsOfType<Language::LanguageTextUpdater>();
    ASSERT_FALSE(updaters.empty());
    int finnish = 0;
    for (const Language::LanguageTextUpdater* updater : updaters) {
        if (updater->entry.empty() || updater->text.Get() == nullptr) continue;
        std::string expected;
        ASSERT_TRUE(LanguageManager::GetString(updater->entry, expected)) << updater->entry;
        EXPECT_EQ(updater->text->GetText(), expected) << updater->ObjectPath() << " (" << updater->entry << ")";
        std::string english;
        LanguageManager::GetData()->GetString("english", updater->entry, english);
        if (expected != english) ++finnish;
    }
    EXPECT_GT(finnish, 0) << "no text differs from its English one";
}

INSTANTIATE_TEST_SUITE_P(Scenes, FinnishScene, ::testing::Values("Menu", "SolarSystemScene", "SolarSystemTourScene"),
                         [](const ::testing::TestParamInfo<std::string>& scene) { return scene.param; });

}  // namespace
