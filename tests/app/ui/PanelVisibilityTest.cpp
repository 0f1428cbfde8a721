/*
 * Checks how the main panel and the settings window show and hide together. Both are active after
 * loading and hide in the first world step, so most tests step once before they press anything.
 * From then on, each change of the panel's state also closes the window, while the window's own
 * toggle leaves the panel alone. The parameterised tests run with both creation orders, as the
 * result must not depend on which object runs its first step earlier.
 */
#include "app/ui/GlobalUIHandler.h"
#include "app/ui/SettingsWindow.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::SceneObject;

enum class Order { PanelFirst, SettingsFirst };

// The main panel and the settings window as the scene has them: two separate objects, both
// active at load, the panel referring to the window.
class Panels : public ::testing::TestWithParam<Order> {
protected:
    void SetUp() override {
        // Holds back the creation steps until both objects exist and the panel refers to the
        // window, whichever of them is made first.
        Engine::World::DeferredCreation loading(world);
        if (GetParam() == Order::PanelFirst) {
            MakePanel();
            MakeSettings();
        } else {
            MakeSettings();
            MakePanel();
        }
        panel->additionalSettings = settings;
    }
    void MakePanel() { panel = &world.CreateObject("GlobalUI").AddComponent<GlobalUIHandler>(); }
    void MakeSettings() { settings = &world.CreateObject("AdditionalSettings").AddComponent<SettingsWindow>(); }

    // The "Menu" action toggles the main panel.
    void PressMenu() { panel->ToggleActive(); }

    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    GlobalUIHandler* panel = nullptr;
    SettingsWindow* settings = nullptr;
};

TEST_P(Panels, BothStartActiveAndHideThemselvesBeforeTheFirstFrame) {
    EXPECT_TRUE(panel->Active());
    EXPECT_TRUE(settings->Active());
    world.Step();
    EXPECT_FALSE(panel->Active());
    EXPECT_FALSE(settings->Active());
}

TEST_P(Panels, MenuPressedTwiceShowsThenHidesAndEachPressClosesTheSettingsWindow) {
    world.Step();
    settings->ToggleActive();  // opened while the panel is hidden
    ASSERT_TRUE(settings->Active());

    // The panel is hidden at this point, so this press shows it. The window closes on showing as
    // well as on the hiding press further down.
    PressMenu();
    EXPECT_TRUE(panel->Active());
    EXPECT_FALSE(settings->Active());

    settings->ToggleActive();
    // A frame passes between opening the window and the next press, to show that the panel closes
    // it on a change of state and not in every frame.
    world.Step();
    ASSERT_TRUE(settings->Active());

    PressMenu();
    EXPECT_FALSE(panel->Active());
    EXPECT_FALSE(settings->Active());
}

TEST_P(Panels, HidingTheMainPanelClosesTheSettingsWindowAndShowingItAgainDoesNotReopenIt) {
    world.Step();
    PressMenu();
    settings->ToggleActive();  // the button on the panel
    world.StepFrames(3, 0.02f);
    // The window's own first frame came only now, at its first showing: it stays open.
    ASSERT_TRUE(settings->Active());

    panel->SetActive(false);
    EXPECT_FALSE(settings->Active());
    // The window was open when the panel was hidden, but the panel keeps no memory of that, so
    // showing it again leaves the window closed.
    panel->SetActive(true);
    world.StepFrames(3, 0.02f);
    EXPECT_TRUE(panel->Active());
    EXPECT_FALSE(settings->Active());

    // Being closed by the panel does not disturb the window's own toggle: it still opens and
    // closes with one call each.
    settings->ToggleActive();
    EXPECT_TRUE(settings->Active());
    settings->ToggleActive();
    EXPECT_FALSE(settings->Active());
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, Panels, ::testing::Values(Order::PanelFirst, Order::SettingsFirst),
                         [](const ::testing::TestParamInfo<Order>& param) {
                             return std::string(param.param == Order::PanelFirst ? "PanelFirst" : "SettingsFirst");
                         });

class PanelAlone : public ::testing::Test {
protected:
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
};

TEST_F(PanelAlone, WithoutASettingsWindowShowingAndHidingTouchNothingElse) {
    SceneObject& other = world.CreateObject("Other");
    auto& panel = world.CreateObject("GlobalUI").AddComponent<GlobalUIHandler>();
    world.Step();
    EXPECT_FALSE(panel.Active());
    panel.ToggleActive();
    EXPECT_TRUE(panel.Active());
    panel.ToggleActive();
    EXPECT_FALSE(panel.Active());
    // Without a window to close, the panel's toggling must not reach an unrelated object either.
    EXPECT_TRUE(other.ActiveSelf());
}

TEST_F(PanelAlone, ASettingsWindowThatIsDestroyedIsSkipped) {
    auto& panel = world.CreateObject("GlobalUI").AddComponent<GlobalUIHandler>();
    SceneObject& window = world.CreateObject("AdditionalSettings");
    panel.additionalSettings = &window.AddComponent<SettingsWindow>();
    // The panel still refers to the destroyed window here. Both calls below must pass over it, the
    // first while the panel is already active because no frame has run yet.
    world.DestroyImmediate(&window);
    panel.SetActive(true);
    panel.SetActive(false);
    EXPECT_FALSE(panel.Active());
}

TEST_F(PanelAlone, ActiveIsTheOwnFlagWhateverTheParentsAre) {
    SceneObject& canvas = world.CreateObject("Canvas");
    SceneObject& panelObject = world.CreateObject("GlobalUI");
    SceneObject& windowObject = world.CreateObject("AdditionalSettings");
    panelObject.GetTransform().SetParent(&canvas.GetTransform());
    windowObject.GetTransform().SetParent(&canvas.GetTransform());
    auto& panel = panelObject.AddComponent<GlobalUIHandler>();
    auto& window = windowObject.AddComponent<SettingsWindow>();
    // Both objects are now inactive in the hierarchy, yet Active() still answers true, since it
    // reads the object's own flag and not the combined state.
    canvas.SetActive(false);
    EXPECT_TRUE(panel.Active());
    EXPECT_TRUE(window.Active());
    window.SetActive(false);
    EXPECT_FALSE(window.Active());
}

TEST_F(PanelAlone, APanelLeftInactiveAtLoadHidesItselfAgainAtItsFirstShowing) {
    SceneObject& panelObject = world.CreateObject("GlobalUI");
    // Switched off before the component is added, so the world step below passes without running
    // the component's first-frame step.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<GlobalUIHandler>();
    world.Step();
    panel.ToggleActive();
    EXPECT_TRUE(panel.Active());
    world.Step();  // its before-the-first-frame step runs now and hides it
    EXPECT_FALSE(panel.Active());
    // The first-frame step runs once, so this second showing lasts through the next frame.
    panel.ToggleActive();
    world.Step();
    EXPECT_TRUE(panel.Active());
}

}  // namespace
