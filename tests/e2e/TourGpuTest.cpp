// The guided tour in "SolarSystemScene" drawn by the OpenGL back end (headless, EGL): the rig
// arrived at Jupiter, and the Earth's body panel with a switch on and its description. The
// pictures are written to the build folder as tour-jupiter-gpu-test.png and
// tour-earth-panel-gpu-test.png (the panel alone, cut out of the view).

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/tour/TourController.h"
#include "app/tour/TourTarget.h"
#include "app/ui/levrin/ToggleButton.h"

#include "tests/support/GpuTest.h"

#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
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

using Testing::BrightShare;
using Testing::Crop;
using Testing::PixelBox;

class TourGpu : public Testing::GpuSceneTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        GpuSceneTest::SetUp();
        if (HasFatalFailure()) return;
        LanguageManager::currentLanguage = "english";
        ASSERT_TRUE(scenes->LoadScene("SolarSystemScene"));
        world->StepFrames(2, world->GetClock().fixedDeltaTime);  // the stops' start, and their panels hidden
        tour = world->FindObjectOfType<TourController>();
        ASSERT_NE(tour, nullptr);
        rig = world->FindWithTag("XRRig");
        ASSERT_NE(rig, nullptr);
    }
    void TearDown() override {
        GpuSceneTest::TearDown();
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

    // The screen box of a user-interface element, cut to the picture.
    static PixelBox BoxOf(const SceneObject& object) {
        return Testing::ScreenBox(object, *Engine::Camera::Main(), kHeight).ClampedTo(kWidth, kHeight);
    }

    TourController* tour = nullptr;
    SceneObject* rig = nullptr;
};

TEST_F(TourGpu, TheRigArrivedAtJupiterSeesThePlanetBetweenItsPanelAndItsInfoWindow) {
    Engine::LogCapture log;
    Arrive("Jupiter");
    Image image;
    ASSERT_TRUE(render->ReadPixels(image));
    Testing::WritePicture(image, "tour-jupiter-gpu-test.png");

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
    Testing::WritePicture(image, "tour-earth-scene-gpu-test.png");
    const PixelBox box = BoxOf(*toggles.GetSceneObject().ParentObject());
    ASSERT_GT(box.Width(), 150);
    ASSERT_GT(box.Height(), 200);
    Testing::WritePicture(Crop(image, box), "tour-earth-panel-gpu-test.png");
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(BrightShare(image, BoxOf(toggles.GetChild(i).GetSceneObject()), 150), 0.01);
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

}  // namespace
