// The scene "Menu" from its file, headless with the null back ends, through the scene
// manager, as the app starts: it starts with its panels transparent and its music fading in;
// its buttons, clicked with the desktop mouse (the simulated headset's controller ray and
// trigger), switch the language of every text, show the information panels one at a time,
// and load the other scenes behind the loading screen; an index outside the build list
// changes nothing but the error line.

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/shell/FadeAudioSource.h"
#include "app/shell/SceneChanger.h"

#include "tests/support/HeadlessSceneTest.h"
#include "tests/support/DesktopInputSteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/CultureInfo.h"
#include "engine/core/Log.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Text.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::LogType;
using Engine::SceneObject;

// Kept across scene loads: after every frame's routines, what the loading screen's percentage
// text shows (the text that frame draws), while it exists.
class PercentProbe : public Engine::Component {
public:
    Engine::Ref<Engine::Text> percent;
    std::vector<std::string> shown;
    void LateUpdate() override {
        if (Engine::Text* text = percent.Get(); text != nullptr && text->GetSceneObject().ActiveInHierarchy()) {
            shown.push_back(text->GetText());
        }
    }
};

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

const char* const kPanels[] = {"EntryInstructions", "EntrySimulations", "EntryImagery", "EntryDevelopers"};

class MenuScene : public Testing::HeadlessSceneTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        LanguageManager::currentLanguage = "english";
        Engine::CultureInfo::SetCurrent(Engine::CultureInfo::Invariant());
        input.SetHeadsetMode(true);
        desktop.windowWidth = kWidth;
        desktop.windowHeight = kHeight;
        desktop.mousePosition = {kWidth / 2.0f, kHeight / 2.0f};
        ASSERT_EQ(scenes.Builds().NameAt(0), "Menu");
        ASSERT_TRUE(scenes.LoadScene(0));
        ASSERT_EQ(scenes.ActiveSceneName(), "Menu");
        changer = SceneChanger::Instance();
        ASSERT_NE(changer, nullptr);
        ASSERT_FALSE(changer->CreatedOnDemand());
        Frame();
    }
    void TearDown() override {
        LanguageManager::currentLanguage = "english";
        Engine::CultureInfo::UseEnvironment();
    }

    // One frame as the runner steps it: the desktop's state in, the simulated hand's plane
    // spanning the main camera's view.
    void Frame() {
        if (const Engine::Camera* head = Engine::Camera::Main()) input.Simulator().viewFieldOfView = head->fieldOfView;
        input.SubmitDesktopInput(desktop);
        world.Step();
    }

    // A click as a person on the desktop makes it: the mouse moves over the button's centre
    // as the main camera shows it (the right controller's ray follows it onto the world-space
    // canvas), and the left button, the trigger, goes down and up, one frame each.
    void Click(const char* button) {
        SceneObject* object = world.Find(button);
        ASSERT_NE(object, nullptr) << button;
        Testing::ClickWithRay(desktop, pointers, *object, button, kHeight, [this] { Frame(); });
    }

    float Alpha(const char* panel) const { return world.Find(panel)->GetComponent<Engine::CanvasGroup>()->alpha; }

    // Every localised text of the open scenes, shown or not.
    std::vector<Language::LanguageTextUpdater*> Updaters() const {
        std::vector<Language::LanguageTextUpdater*> all;
        for (SceneObject* root : world.RootObjects()) {
            for (auto* updater : root->GetComponentsInChildren<Language::LanguageTextUpdater>(true))
                all.push_back(updater);
        }
        return all;
    }

    void ExpectEveryTextIn(const std::string& language, bool includeHidden) {
        LanguageData* table = LanguageManager::GetData();
        ASSERT_NE(table, nullptr);
        int checked = 0;
        for (Language::LanguageTextUpdater* updater : Updaters()) {
            if (!includeHidden && !updater->GetSceneObject().ActiveInHierarchy()) continue;
            std::string expected;
            ASSERT_TRUE(table->GetString(language, updater->entry, expected)) << updater->entry << " in " << language;
            EXPECT_EQ(updater->text->GetText(), expected) << updater->ObjectPath();
            ++checked;
        }
        EXPECT_EQ(checked, includeHidden ? 18 : 17) << "the menu's texts (and the loading screen's title)";
    }

    Engine::AudioSystem audio{world, std::make_unique<Engine::NullAudioBackend>()};
    Engine::DesktopInputState desktop;
    Engine::LogCapture log;
    SceneChanger* changer = nullptr;
};

TEST_F(MenuScene, StartsCleanWithItsPanelsTransparentAndItsMusicFadingIn) {
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
    for (const char* panel : kPanels) EXPECT_EQ(Alpha(panel), 0.0f) << panel;
    EXPECT_FALSE(changer->LoadingScreen->ActiveSelf());
    ExpectEveryTextIn("english", false);

    Engine::AudioSource* music = world.Find("Music")->GetComponent<Engine::AudioSource>();
    const float maxVolume = world.Find("Music")->GetComponent<FadeAudioSource>()->maxVolume;
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->loop);
    ASSERT_TRUE(music->clip);
    EXPECT_GT(music->clip->Length(), 10.0);
    EXPECT_GT(music->volume, 0.0f);
    EXPECT_LT(music->volume, 0.05f);
    world.StepFrames(300, 0.02f);
    EXPECT_FLOAT_EQ(music->volume, maxVolume);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(MenuScene, TheLanguageButtonsTurnEveryTextOfTheMenuIntoTheirLanguage) {
    for (const auto& [button, language] : {std::pair{"FinnishButton", "finnish"}, std::pair{"SwedishButton", "swedish"},
                                           std::pair{"EnglishButton", "english"}}) {
        Click(button);
        EXPECT_EQ(LanguageManager::GetLanguage(), language);
        ExpectEveryTextIn(language, false);
    }
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

TEST_F(MenuScene, ATextStartsInTheLanguageChosenBeforeTheMenuWasLoaded) {
    Click("SwedishButton");
    changer->LoadMenuScene();
    const Engine::Ref<SceneObject> old = world.Find("Menu Canvas");
    for (int frame = 0; frame < 500 && old; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step();
    }
    ASSERT_FALSE(old);
    world.Step();
    ExpectEveryTextIn("swedish", false);
}

TEST_F(MenuScene, TheInformationButtonsShowOnePanelAtATime) {
    struct Step {
        const char* button;
        std::vector<float> alphas;  // of the four panels afterwards
    };
    const Step steps[] = {
        {"InstructionsButton", {1, 0, 0, 0}}, {"SimulationsButton", {0, 1, 0, 0}}, {"SimulationsButton", {0, 0, 0, 0}},
        {"DevelopersButton", {0, 0, 0, 1}},   {"ImageryButton", {0, 0, 1, 0}},     {"ImageryButton", {0, 0, 0, 0}},
    };
    for (const Step& step : steps) {
        Click(step.button);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(Alpha(kPanels[i]), step.alphas[i]) << step.button << ", " << kPanels[i];
    }
}

struct LoadCase {
    std::string name;
    const char* button;
    std::string scene;
};

class MenuLoads : public MenuScene, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(MenuLoads, ShowTheLoadingScreenWithARisingPercentageAndEndInTheirScene) {
    const LoadCase& c = GetParam();
    Click("FinnishButton");
    log.Clear();
    Engine::AudioSource* music = world.Find("Music")->GetComponent<Engine::AudioSource>();
    world.StepFrames(250, 0.02f);
    const float loud = music->volume;

    Click(c.button);
    SceneObject* screen = changer->LoadingScreen.Get();
    ASSERT_TRUE(screen->ActiveInHierarchy());
    const std::string first = changer->progressText->GetText();  // the stage the parse has reached
    EXPECT_TRUE(first == "0.0%" || first == "50.0%" || first == "100.0%") << first;
    EXPECT_EQ(screen->GetTransform().Find("Title")->GetSceneObject().GetComponent<Engine::Text>()->GetText(),
              "Ladataan\u2026")
        << "the loading screen speaks the chosen language";
    EXPECT_LT(music->volume, loud) << "the music fades out";

    SceneObject& probeObject = world.CreateObject("Probe");
    world.KeepAcrossLoads(probeObject);
    PercentProbe& probe = probeObject.AddComponent<PercentProbe>();
    probe.percent = changer->progressText;
    for (int frame = 0; frame < 2000 && scenes.ActiveSceneName() == "Menu"; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame();
    }
    std::vector<float> shown{std::stof(first)};  // the call's own first value
    for (const std::string& text : probe.shown) shown.push_back(std::stof(text));
    ASSERT_EQ(scenes.ActiveSceneName(), c.scene);
    ASSERT_GE(shown.size(), 2u);
    for (float value : shown) {
        EXPECT_TRUE(value == 0.0f || value == 50.0f || value == 100.0f) << value << ": read, parsed or waiting";
    }
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_EQ(world.Find("Menu Canvas"), nullptr);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(LanguageManager::GetLanguage(), "finnish") << "the language lasts across scenes";
}

INSTANTIATE_TEST_SUITE_P(Table, MenuLoads,
                         ::testing::Values(LoadCase{"Explore", "ExploreButton", "SolarSystemScene"},
                                           LoadCase{"Tour", "TourButton", "SolarSystemTourScene"}),
                         Testing::CaseName());

TEST_F(MenuScene, AnIndexOutsideTheBuildListChangesNothingButTheErrorLine) {
    log.Clear();
    const std::string before = changer->progressText->GetText();
    changer->LoadLevel(3);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Error);
    EXPECT_EQ(log.Entries()[0].message,
              "Scene with build index 3 couldn't be loaded because it is not in the build list (3 scenes)");
    EXPECT_FALSE(changer->LoadingScreen->ActiveSelf());
    world.StepFrames(20, 0.02f);
    EXPECT_EQ(scenes.ActiveSceneName(), "Menu");
    EXPECT_EQ(changer->progressText->GetText(), before);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(MenuScene, TheQuitButtonQuits) {
    Click("QuitButton");
    EXPECT_TRUE(world.QuitRequested());
}

}  // namespace
