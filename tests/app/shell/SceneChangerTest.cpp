// The scene changer over a scratch build list of three small scenes: the progress figures
// and percentage texts, the loading screen, loads that end in their scene, refused indices,
// two quick requests and quitting.

#include "app/shell/SceneChanger.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneEvent.h"
#include "engine/assets/SceneManager.h"
#include "engine/base/CultureInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "tests/engine/assets/AssetRoot.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// One row of the table: operationProgress goes into ShownProgress, shown is the fraction it must
// return, and text is the whole label PercentText must build from that fraction under the named
// culture.
struct ProgressCase {
    std::string name;
    float operationProgress;
    float shown;
    std::string culture;
    std::string text;
};

class ProgressFigures : public ::testing::TestWithParam<ProgressCase> {
protected:
    // The culture is set through a static call and outlives the test, so without this reset the
    // comma of the Finnish or Swedish row would carry over into later tests of the same process.
    void TearDown() override { Engine::CultureInfo::UseEnvironment(); }
};

TEST_P(ProgressFigures, AreTheProgressOverNineTenthsAsAPercentWithOneDecimal) {
    const ProgressCase& c = GetParam();
    Engine::CultureInfo::SetCurrent(*Engine::CultureInfo::Find(c.culture));
    // Dividing by 0.9 makes 0.45 a shown 0.5 and 0.4104 a shown 0.456. The result stays within 0
    // and 1: 1.0 / 0.9 is about 1.11 and shows as 1, and -0.2 shows as 0.
    const float shown = SceneChanger::ShownProgress(c.operationProgress);
    EXPECT_FLOAT_EQ(shown, c.shown);
    // The text is made from the computed fraction and not from c.shown, so the rounding left over
    // from the division passes through the formatting too.
    EXPECT_EQ(SceneChanger::PercentText(shown), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressFigures,
                         ::testing::Values(ProgressCase{"Start", 0.0f, 0.0f, "en-US", "0.0%"},
                                           ProgressCase{"HalfOfTheParse", 0.45f, 0.5f, "en-US", "50.0%"},
                                           ProgressCase{"OneDecimal", 0.4104f, 0.456f, "en-US", "45.6%"},
                                           ProgressCase{"WaitingForActivationIsFull", 0.9f, 1.0f, "en-US", "100.0%"},
                                           ProgressCase{"DoneIsFull", 1.0f, 1.0f, "en-US", "100.0%"},
                                           ProgressCase{"NegativeIsNone", -0.2f, 0.0f, "en-US", "0.0%"},
                                           ProgressCase{"FinnishComma", 0.45f, 0.5f, "fi-FI", "50,0%"},
                                           ProgressCase{"SwedishComma", 0.4104f, 0.456f, "sv-SE", "45,6%"}),
                         Testing::CaseName());

// Menu: "Changer" with the scene changer, the inactive "LoadingScreen" with its slider and
// text. The other two scenes hold one object named after them.
class Changer : public ::testing::Test {
protected:
    // The files have to exist before BuildList::Load and LoadScene read them. The invariant
    // culture gives the percentages a decimal point, which std::stof reads in the handler test. A
    // failed ASSERT here keeps the test body from running with a null changer.
    void SetUp() override {
        Engine::CultureInfo::SetCurrent(Engine::CultureInfo::Invariant());
        root.Write("scenes/BuildList.json", R"({"format": "build list", "version": 1, "scenes": [
          "scenes/Menu.scene.json", "scenes/SolarSystemScene.scene.json", "scenes/SolarSystemTourScene.scene.json"]})");
        // The numbers in "fields" are ids from this same file: LoadingScreen is object 3, Slider
        // is component 5 and progressText is component 7. The text starts as "-", which is no
        // percentage, so a test can tell an untouched label from a written one.
        root.Write("scenes/Menu.scene.json", R"({"format": "scene", "version": 1, "objects": [
          {"id": 1, "name": "Changer", "components": [
            {"id": 2, "type": "SceneChanger", "fields": {"LoadingScreen": 3, "Slider": 5, "progressText": 7}}]},
          {"id": 3, "name": "LoadingScreen", "active": false, "children": [
            {"id": 4, "name": "Slider", "components": [{"id": 5, "type": "Engine.Slider"}]},
            {"id": 6, "name": "Percent", "components": [{"id": 7, "type": "Engine.Text", "fields": {"text": "-"}}]}]}]})");
        for (const char* name : {"SolarSystemScene", "SolarSystemTourScene"}) {
            root.Write(
                std::string("scenes/") + name + ".scene.json",
                std::string(R"({"format": "scene", "version": 1, "objects": [{"id": 1, "name": ")") + name + R"("}]})");
        }
        scenes = std::make_unique<Engine::SceneManager>(world, store, Engine::BuildList::Load(store));
        ASSERT_TRUE(scenes->LoadScene("Menu"));
        changer = SceneChanger::Instance();
        ASSERT_NE(changer, nullptr);
        ASSERT_FALSE(changer->CreatedOnDemand());
    }
    void TearDown() override { Engine::CultureInfo::UseEnvironment(); }

    // Steps frames (giving the background parse time) until the active scene is not "Menu";
    // the percentage text after each frame while the menu stands.
    std::vector<std::string> RunLoad(int maxFrames = 500) {
        // A load can reach another scene in the first frame, so the list may be empty. When
        // maxFrames runs out the loop just ends, and the caller finds the stuck load by checking
        // the active scene's name.
        std::vector<std::string> texts;
        // The label belongs to the menu and goes away with it. The pointer is therefore read only
        // after the check that "Menu" is still active, which has to be repeated after each Step.
        Engine::Text* text = changer->progressText.Get();
        for (int frame = 0; frame < maxFrames && scenes->ActiveSceneName() == "Menu"; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step(0.02f);
            if (scenes->ActiveSceneName() == "Menu") texts.push_back(text->GetText());
        }
        return texts;
    }

    // Order matters: the store is built from the root's path, and the scene manager from the world
    // and the store. Members are destroyed in reverse, so the manager goes before what it was
    // built on.
    AssetTesting::AssetRoot root;
    Engine::World world;
    Engine::AssetStore store{root.Path()};
    std::unique_ptr<Engine::SceneManager> scenes;
    // Points into the Menu scene, so it must not be used after a load has replaced that scene;
    // fetch Instance() again instead.
    SceneChanger* changer = nullptr;
};

TEST_F(Changer, ShowsTheLoadingScreenWithAFirstValueInsideTheCall) {
    Engine::SceneObject* screen = changer->LoadingScreen.Get();
    ASSERT_FALSE(screen->ActiveSelf());
    // 0.7 is none of the first values accepted below (0, 0.45 / 0.9 = 0.5, and 1), so a slider
    // that the call leaves untouched fails the test.
    changer->Slider->SetValue(0.7f);
    changer->LoadMainScene();
    EXPECT_TRUE(screen->ActiveSelf());
    // The parse runs in the background from the request on: the first value is the stage it
    // has reached (read, parsed, or waiting for activation), slider and text alike.
    const float first = changer->Slider->Value();
    EXPECT_TRUE(first == 0.0f || first == SceneChanger::ShownProgress(0.45f) || first == 1.0f) << first;
    EXPECT_EQ(changer->progressText->GetText(), SceneChanger::PercentText(first));
    // No frame has been stepped yet, so the routine was started by the call itself and is still
    // waiting for the load.
    EXPECT_EQ(world.RoutineCount(), 1u);
}

struct HandlerCase {
    std::string name;  // the scene-bound operation
    std::string scene;
};

class ChangerHandlers : public Changer, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(ChangerHandlers, LoadTheirSceneBehindARisingPercentage) {
    const HandlerCase& c = GetParam();
    Engine::SceneEvent click;  // as a button bound in a scene file
    // The operation is looked up by its name, so this fails if the changer does not offer it under
    // exactly this string.
    ASSERT_TRUE(click.AddBinding(*changer, c.name));
    click.Invoke();
    const std::vector<std::string> texts = RunLoad();
    ASSERT_EQ(scenes->ActiveSceneName(), c.scene);
    ASSERT_NE(world.Find(c.scene.c_str()), nullptr);
    EXPECT_EQ(world.Find("LoadingScreen"), nullptr) << "the screen left with its scene";
    EXPECT_EQ(world.RoutineCount(), 0u) << "the routine ended with its component";
    // Starts below every valid percentage so the first text passes. Equal neighbours are accepted,
    // since several frames can go by at the same stage of the load.
    float previous = -1.0f;
    for (const std::string& text : texts) {
        const float percent = std::stof(text);
        EXPECT_GE(percent, previous) << text;
        previous = percent;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChangerHandlers,
                         ::testing::Values(HandlerCase{"LoadMainScene", "SolarSystemScene"},
                                           HandlerCase{"LoadMainTourScene", "SolarSystemTourScene"}),
                         Testing::CaseName());

TEST_F(Changer, LoadMenuSceneReloadsTheMenu) {
    // Both the old and the new menu have a "Changer" and the active scene is "Menu" throughout, so
    // names cannot show the reload. The Ref turns false when the old object is destroyed. RunLoad
    // is no help here, as it waits for a scene other than "Menu".
    const Engine::Ref<Engine::SceneObject> before = world.Find("Changer");
    changer->LoadMenuScene();
    for (int frame = 0; frame < 500 && before; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step(0.02f);
    }
    EXPECT_FALSE(before) << "the old menu is gone";
    EXPECT_NE(world.Find("Changer"), nullptr);
    EXPECT_EQ(scenes->ActiveSceneName(), "Menu");
    EXPECT_FALSE(SceneChanger::Instance()->LoadingScreen->ActiveSelf()) << "a fresh menu, its screen hidden";
}

TEST_F(Changer, LoadLevelTakesAnyIndexOfTheBuildList) {
    // Indices count from 0 in the order of the build list, so 2 is its third entry.
    changer->LoadLevel(2);
    RunLoad();
    EXPECT_EQ(scenes->ActiveSceneName(), "SolarSystemTourScene");
}

class RefusedIndex : public Changer, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedIndex, IsOneErrorLineAndChangesNothingElse) {
    const int index = GetParam();
    Engine::LogCapture log;
    changer->LoadLevel(index);
    EXPECT_EQ(
        log.Count(Engine::LogType::Error, "Scene with build index " + std::to_string(index) +
                                              " couldn't be loaded because it is not in the build list (3 scenes)"),
        1);
    EXPECT_EQ(log.Entries().size(), 1u);
    // The index is refused before anything visible happens: the screen stays hidden, the text is
    // still "-" and no routine runs. The five frames after that show that nothing follows later
    // either.
    EXPECT_FALSE(changer->LoadingScreen->ActiveSelf());
    EXPECT_EQ(changer->progressText->GetText(), "-");
    EXPECT_EQ(world.RoutineCount(), 0u);
    world.StepFrames(5, 0.02f);
    EXPECT_EQ(scenes->ActiveSceneName(), "Menu");
    EXPECT_EQ(log.Entries().size(), 1u);
}

// -1 and 3 lie just outside the valid range 0 to 2 of the three scenes; 100 is far outside.
INSTANTIATE_TEST_SUITE_P(Table, RefusedIndex, ::testing::Values(-1, 3, 100));

TEST_F(Changer, TwoQuickRequestsStartTwoLoadsAndTheLaterOneWins) {
    changer->LoadMainScene();
    changer->LoadMainTourScene();
    EXPECT_EQ(world.RoutineCount(), 2u);
    // Returns as soon as "Menu" is no longer active, which can be while the first requested scene
    // stands.
    RunLoad();
    // The first load has ended the menu; the second activates once its own background parse
    // is ready (a load never overtakes the one asked before it).
    for (int frame = 0; frame < 500 && scenes->ActiveSceneName() != "SolarSystemTourScene"; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step(0.02f);
    }
    EXPECT_EQ(scenes->ActiveSceneName(), "SolarSystemTourScene");
    EXPECT_EQ(world.Find("SolarSystemScene"), nullptr);
}

TEST_F(Changer, QuitAsksTheEngineToQuit) {
    EXPECT_FALSE(world.QuitRequested());
    changer->Quit();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(Changer, ASecondChangerIsRemovedWithTheDuplicateError) {
    Engine::LogCapture log;
    Engine::SceneObject& second = world.CreateObject("Second");
    // The object is active, so the component wakes inside AddComponent and the error is logged
    // there, before any frame. The removal is checked after one Step.
    second.AddComponent<SceneChanger>();
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Instance of SceneChanger already exists, removing Second"),
              1);
    world.Step(0.02f);
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_EQ(SceneChanger::Instance(), changer);
}

}  // namespace
