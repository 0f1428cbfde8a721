// The tour scene "SolarSystemTourScene" loaded from its file, headless with the null back end:
// the step objects as the successor table names them, the destinations and focus objects they
// rely on, the intro as it runs, and every feature step switching its panel and turning the
// rig until its focus object is in view.

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/rig/AdjustTopSpotMenu.h"
#include "app/rig/PlanetBase.h"
#include "app/tour/AutotourStepTable.h"
#include "app/tour/EnableFeatureTour.h"
#include "app/tour/IntroControllerTourScene.h"
#include "app/tour/TourController.h"
#include "app/tour/TourFeature.h"
#include "app/tour/TourTarget.h"
#include "app/ui/SwitchList.h"
#include "app/ui/levrin/ToggleButton.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/HeadlessSceneTest.h"
#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using Engine::SceneObject;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class AutotourScene : public Testing::HeadlessSceneTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        LanguageManager::currentLanguage = "english";
        input.SetHeadsetMode(headset);
        ASSERT_TRUE(scenes.LoadScene("SolarSystemTourScene"));
        control = GlobalControl::Instance();
        ASSERT_NE(control, nullptr);
        tour = world.FindObjectOfType<TourController>();
        ASSERT_NE(tour, nullptr);
        rig = world.Find("XR Rig");
        ASSERT_NE(rig, nullptr);
        step = world.GetClock().fixedDeltaTime;
    }

    void Seconds(float seconds) { world.StepFrames(static_cast<int>(seconds / step + 0.5f), step); }
    SceneObject* StepObject(std::string_view name) const {
        for (const auto& object : control->autotourObjects) {
            if (object && object->Name() == name) return object.Get();
        }
        return nullptr;
    }
    std::vector<std::string> ActiveSteps() const {
        std::vector<std::string> names;
        for (const auto& object : control->autotourObjects) {
            if (object && object->ActiveSelf()) names.push_back(object->Name());
        }
        return names;
    }
    // Only the named step active, as the tour's end of a step leaves it.
    void ActivateOnly(std::string_view name) {
        for (const auto& object : control->autotourObjects) object->SetActive(object->Name() == name);
    }

    bool headset = true;  // the device the scene starts on
    Engine::AudioSystem audio{world, std::make_unique<Engine::NullAudioBackend>()};
    Engine::LogCapture log;
    GlobalControl* control = nullptr;
    TourController* tour = nullptr;
    SceneObject* rig = nullptr;
    float step = 0.0f;
};

TEST_F(AutotourScene, TheStepObjectsAreTheSuccessorTablesRowsInOrderWithTheIntroActive) {
    const auto table = IntroControllerTourScene::SuccessorTable();
    ASSERT_EQ(control->autotourObjects.size(), table.size());
    const auto steps = store.Load<AutotourStepTable>("data/TourSteps.asset.json");
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].currentStep);
        const SceneObject* object = control->autotourObjects[i].Get();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Name(), table[i].currentStep);
        EXPECT_EQ(object->ActiveSelf(), i == 0);
        const auto* intro = object->GetComponent<IntroControllerTourScene>();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->firstDestinationName, table[i].ownDestination);
        EXPECT_EQ(intro->introDuration, steps->steps[i].introDuration);
        EXPECT_EQ(intro->waitUntilTravel, steps->steps[i].waitUntilTravel);
        EXPECT_EQ(intro->simSpeed, steps->steps[i].simSpeed);
        const auto* sound = object->GetComponent<Engine::AudioSource>();
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->clip);
        EXPECT_FALSE(sound->playOnAwake);
        const auto* feature = object->GetComponent<EnableFeatureTour>();
        ASSERT_EQ(feature != nullptr, steps->steps[i].featureStep);
        if (feature != nullptr) {
            EXPECT_EQ(feature->targetName, table[i].ownDestination);
            EXPECT_EQ(feature->featureNum, steps->steps[i].featureNum);
            EXPECT_EQ(feature->playerRig.Get(), &rig->GetTransform());
        }
        // The steps shown at the top spot place its panel.
        const bool atTopSpot = table[i].ownDestination == std::string_view("AstroBody (Satellite (TopSpot))");
        EXPECT_EQ(object->GetComponent<AdjustTopSpotMenu>() != nullptr, atTopSpot && steps->steps[i].featureStep);
    }
    const SceneObject* timer = world.Find("TimerText");
    ASSERT_NE(timer, nullptr);
    EXPECT_NE(timer->GetComponent<Engine::Text>(), nullptr);
}

TEST_F(AutotourScene, EveryDestinationIsABodyWithAPlanetBaseAndATransitionFeature) {
    Seconds(0.1f);
    std::set<std::string> destinations;
    for (const auto& row : IntroControllerTourScene::SuccessorTable()) destinations.insert(std::string(row.ownDestination));
    for (const std::string& name : destinations) {
        SCOPED_TRACE(name);
        const SceneObject* body = world.Find(name);
        ASSERT_NE(body, nullptr);
        const auto* planet = body->GetComponent<PlanetBase>();
        ASSERT_NE(planet, nullptr);
        EXPECT_NE(planet->tourTarget.Get(), nullptr);
        const Engine::Transform* transition = body->GetTransform().Find("BodyRoot/Feature_Transition");
        ASSERT_NE(transition, nullptr);
        EXPECT_NE(transition->GetSceneObject().GetComponent<TourFeature>(), nullptr);
    }
}

TEST_F(AutotourScene, TheIntroCountsDownTravelsToTopSpotAtFortySecondsAndHandsOverAtFifty) {
    const auto* timer = world.Find("TimerText")->GetComponent<Engine::Text>();
    Seconds(1.0f);
    EXPECT_EQ(timer->GetText(), "49");
    EXPECT_NE(world.Find("TourIntroText"), nullptr);  // the intro's own panel, shown by its first start
    EXPECT_FLOAT_EQ(control->simulationSpeed, 500000.0f);
    Seconds(38.5f);
    EXPECT_EQ(tour->CurrentTarget(), nullptr);
    Seconds(0.9f);
    ASSERT_NE(tour->CurrentTarget(), nullptr);
    EXPECT_EQ(tour->CurrentTarget()->GetSceneObject().Name(), "AstroBody (Satellite (TopSpot))");
    EXPECT_EQ(timer->GetText(), "10");
    Seconds(10.1f);
    EXPECT_EQ(ActiveSteps(), std::vector<std::string>{"TopSpot"});
    EXPECT_EQ(world.Find("TourIntroText"), nullptr);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

// Each feature step at its body: the rig put at the stop's anchor (as the glide would leave
// it), the step activated as the tour does; its panel switch is on alone and, where the focus
// table names an object, the rig turns until it faces that object, which then stands ahead of
// the eyes (an info window in the middle of the view).
TEST_F(AutotourScene, EveryFeatureStepSwitchesItsPanelAndTurnsTheRigToFaceItsFocus) {
    Seconds(3.0f);  // the system's scales have eased to their targets
    int focused = 0;
    for (const auto& objectRef : std::vector(control->autotourObjects)) {
        SceneObject* object = objectRef.Get();
        auto* feature = object->GetComponent<EnableFeatureTour>();
        if (feature == nullptr) continue;
        SCOPED_TRACE(object->Name());
        auto* stop = world.Find(feature->targetName)->GetComponent<TourTarget>();
        tour->TravelTo(stop);
        Seconds(0.1f);
        rig->GetTransform().SetPosition(stop->rigTransform->Position());
        tour->StopTravelling();
        ActivateOnly(object->Name());
        const auto panel = SwitchList::BodyPanel(feature->targetName);
        for (size_t n = 1; n <= panel.size(); ++n) {
            EXPECT_EQ(panel[n - 1]->IsOn(), static_cast<int>(n) == feature->featureNum) << n;
        }
        const EnableFeatureTour::Focus* row = EnableFeatureTour::FindFocus(feature->targetName, feature->featureNum);
        if (row == nullptr) continue;
        ASSERT_NE(feature->feature.Get(), nullptr);
        EXPECT_EQ(feature->feature->Name(), row->focusName);
        Seconds(6.0f);
        rig->GetTransform().SetPosition(stop->rigTransform->Position());  // the body moved on meanwhile
        Seconds(1.0f);
        // The rig looks at the focus object; seen from the eyes (1.6 above the rig's origin) it
        // stands ahead, within the view's width.
        const Engine::Vector3 toFocus =
            glm::normalize(feature->feature->GetTransform().Position() - rig->GetTransform().Position());
        EXPECT_GT(glm::dot(rig->GetTransform().Forward(), toFocus), std::cos(glm::radians(1.0f)));
        const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(feature->feature->GetTransform().Position());
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_NEAR(screen.x, kWidth / 2.0f, kWidth * 0.05f);
        // A body's info window (the focus of its step 0) stands in the middle of the view too,
        // not only ahead: the rig faces it from its origin, below the eyes that look down.
        if (feature->featureNum == 0) {
            EXPECT_NEAR(screen.y, kHeight / 2.0f, kHeight * 0.05f);
        }
        ++focused;
    }
    EXPECT_EQ(focused, 29);  // every row of the focus table, TopSpot's "any other" row by three steps
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

// The tour scene started on a headset or on a phone.
struct DeviceCase {
    const char* name;
    bool headset;
};

class AutotourSceneOnDevice : public AutotourScene, public ::testing::WithParamInterface<DeviceCase> {
protected:
    void SetUp() override {
        headset = GetParam().headset;
        AutotourScene::SetUp();
    }
};

// The top-spot panel as a step at "TopSpot" places it, by the lap count at the step's start:
// at that lap's pose under its placement parent, and seen by the rig turned toward its centre,
// ahead of the eyes, facing them and well inside the view.
TEST_P(AutotourSceneOnDevice, TheTopSpotStepsPlaceItsPanelInViewByTheLapCount) {
    struct Case {
        const char* name;
        int laps;
        Engine::Vector3 position;
        Engine::Vector3 euler;
    };
    const std::vector<Case> cases = {
        {"FirstLap", 0, {0.0f, -3.0f, -5.0f}, {70.0f, 75.0f, 0.0f}},
        {"SecondLap", 1, {-2.5f, -3.0f, -4.0f}, {90.0f, 150.0f, 0.0f}},
        {"BackToAFirstLap", 0, {0.0f, -3.0f, -5.0f}, {70.0f, 75.0f, 0.0f}},
        {"ALaterLap", 7, {-2.5f, -3.0f, -4.0f}, {90.0f, 150.0f, 0.0f}},
    };
    Seconds(50.5f);  // the intro, and the rig arrived at "TopSpot"
    ASSERT_EQ(ActiveSteps(), std::vector<std::string>{"TopSpot"});
    const SceneObject* panel = world.Find("DataLayerWindowTopSpot");
    ASSERT_NE(panel, nullptr);
    const Engine::Transform& window = panel->GetTransform();
    ASSERT_EQ(window.Parent()->GetSceneObject().Name(), "DataLayerWindowTopSpotPlacement");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->tourCalculator = c.laps;
        ActivateOnly("");
        ActivateOnly("TopSpotFeature1");
        Seconds(8.0f);
        Testing::ExpectNear(window.LocalPosition(), c.position, 1e-5f);
        EXPECT_GT(std::fabs(glm::dot(window.LocalRotation(), Engine::Rotation::Euler(c.euler))), 1.0f - 1e-6f);
        const Engine::Camera* camera = Engine::Camera::Main();
        const Engine::Vector3 eyes = camera->GetSceneObject().GetTransform().Position();
        const Engine::Vector3 screen = camera->WorldToScreenPoint(window.Position());
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_NEAR(screen.x, kWidth / 2.0f, kWidth * 0.05f);
        EXPECT_GT(screen.y, kHeight * 0.15f);
        EXPECT_LT(screen.y, kHeight * 0.85f);
        // A canvas reads from behind its +z: the eyes stand on that side, within 30 degrees.
        EXPECT_GT(glm::dot(-window.Forward(), glm::normalize(eyes - window.Position())), std::cos(glm::radians(30.0f)));
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AutotourSceneOnDevice,
                         ::testing::Values(DeviceCase{"Headset", true}, DeviceCase{"Phone", false}),
                         [](const ::testing::TestParamInfo<DeviceCase>& device) { return std::string(device.param.name); });

// The switches of the tour scene call the tour's own label, orbit and Moon handlers.
TEST_F(AutotourScene, NoSwitchBindsTheFreeScenesLabelOrbitOrMoonHandlers) {
    const std::set<std::string> freeScene{"OrbitVisibilitySelection", "LabelVisibilitySelection", "MoonOnOff"};
    auto check = [&](const Engine::SceneEventBase& event, const std::string& where) {
        for (const Engine::SceneBinding& binding : event.Bindings()) {
            const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().TypeOfObject(*binding.target);
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(freeScene.count(type->Name()), 0u) << where << " binds " << type->Name();
            if (type->Name() == "IntroControllerTourScene") {
                EXPECT_EQ(binding.target.Get(), StepObject("Intro")->GetComponent<IntroControllerTourScene>()) << where;
            }
        }
    };
    for (auto* toggle : world.FindObjectsOfType<Levrin::ToggleButton>()) check(toggle->onClick, toggle->Name());
    for (auto* toggle : world.FindObjectsOfType<Engine::Toggle>()) check(toggle->onValueChanged, toggle->Name());
}

}  // namespace
