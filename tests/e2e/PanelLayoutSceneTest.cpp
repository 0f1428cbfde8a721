// The time panel and the settings window of "SolarSystemScene" laid out in every language:
// each text fits its own rectangle (texts overflow their rectangles rather than wrap), and
// the simulation's date and time, side by side on the panel's first row, do not meet. So do
// the texts of every body's panel and info window, and of the menu. And the tour scene's
// welcome fits its panel in every language.

#include "app/astro/AstroTime.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/tour/FeatureToggleText.h"
#include "app/tour/TourFeature.h"
#include "app/tour/TourTarget.h"
#include "app/ui/GlobalUIPanel.h"

#include "tests/support/HeadlessSceneTest.h"

#include "engine/base/DateTime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Engine::SceneObject;

constexpr float kSlack = 0.5f;  // canvas units

// The text, laid out, lies inside its own rectangle.
void ExpectFits(Engine::Text& text) {
    SCOPED_TRACE(Engine::ObjectPath(text.GetSceneObject()) + " \"" + text.GetText() + "\"");
    text.LayOut();
    const Engine::Rect own = text.GetRectTransform().GetRect();
    const Engine::Rect bounds = text.TextBounds();
    EXPECT_GE(bounds.x, own.x - kSlack);
    EXPECT_LE(bounds.Max().x, own.Max().x + kSlack);
    EXPECT_GE(bounds.y, own.y - kSlack);
    EXPECT_LE(bounds.Max().y, own.Max().y + kSlack);
}

// Every non-empty text under the panel lies inside its own rectangle; at least `least` texts.
void ExpectEveryTextFits(const Engine::World& world, const char* panelName, int least) {
    SceneObject* panel = world.Find(panelName);
    ASSERT_NE(panel, nullptr) << panelName;
    int texts = 0;
    for (Engine::Text* text : panel->GetComponentsInChildren<Engine::Text>(false)) {
        if (text->GetText().empty()) continue;
        ++texts;
        ExpectFits(*text);
    }
    EXPECT_GE(texts, least);
}

class PanelLayout : public Testing::HeadlessSceneTest<1280, 720>, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        LanguageManager::currentLanguage = "english";
        ASSERT_TRUE(scenes.LoadScene("SolarSystemScene"));
        world.Step();
        GlobalControl* control = GlobalControl::Instance();
        ASSERT_NE(control, nullptr);
        control->simulationSpeed = 0.0f;
        // Eight is the widest digit pair of the default font's figures (all are as wide).
        control->currentTime =
            Astro::AstroTime(Engine::DateTime(2028, 8, 28, 18, 38, 58, Engine::DateTimeKind::Utc)).t;
        control->globalUI->SetActive(true);
        world.Find("SettingsButton")->GetComponent<Engine::Button>()->Click();
        LanguageManager::Instance()->ChangeLanguage(GetParam());
        world.StepFrames(3, world.GetClock().fixedDeltaTime);
    }
    void TearDown() override { LanguageManager::currentLanguage = "english"; }

    // The rectangle of an element in the coordinates of its panel (the canvas).
    static Engine::Rect InPanel(const SceneObject& object, const SceneObject& panel) {
        auto& rect = dynamic_cast<const Engine::RectTransform&>(object.GetTransform());
        const auto corners = rect.WorldCorners();
        const Engine::Vector3 a = panel.GetTransform().InverseTransformPoint(corners[0]);
        const Engine::Vector3 b = panel.GetTransform().InverseTransformPoint(corners[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    void ExpectEveryTextFits(const char* panelName) { ::ExpectEveryTextFits(world, panelName, 4); }
};

TEST_P(PanelLayout, EveryTextOfTheTimePanelFitsItsBox) { ExpectEveryTextFits("TimePanel"); }

TEST_P(PanelLayout, EveryTextOfTheSettingsWindowFitsItsBox) { ExpectEveryTextFits("SettingsWindow"); }

TEST_P(PanelLayout, TheDateAndTheTimeStandApart) {
    SceneObject& panel = *world.Find("TimePanel");
    SceneObject& date = *world.Find("SimulationDate");
    SceneObject& time = *world.Find("SimulationTime");
    ASSERT_FALSE(date.GetComponent<Engine::Text>()->GetText().empty());
    ASSERT_FALSE(time.GetComponent<Engine::Text>()->GetText().empty());
    const Engine::Rect left = InPanel(date, panel);
    const Engine::Rect right = InPanel(time, panel);
    EXPECT_LE(left.Max().x, right.x) << "the boxes overlap";
    // Within the panel.
    const Engine::Rect whole = dynamic_cast<const Engine::RectTransform&>(panel.GetTransform()).GetRect();
    EXPECT_GE(left.x, whole.x);
    EXPECT_LE(right.Max().x, whole.Max().x);
}

// Each body's panel (its title and switch labels) and info window, and its description with
// the text of every switch turned on in turn: the panel and the window of every stop are
// built hidden, so they are walked inactive as well.
TEST_P(PanelLayout, EveryTextOfEveryBodyPanelAndInfoWindowFitsItsBox) {
    int stops = 0;
    for (TourTarget* stop : world.FindObjectsOfType<TourTarget>()) {
        SCOPED_TRACE(stop->GetSceneObject().Name());
        Engine::Transform* pivot = stop->GetTransform().Find("TourPivot");
        ASSERT_NE(pivot, nullptr);
        ASSERT_NE(stop->featureToggleParent.Get(), nullptr);
        auto* description = stop->featureToggleParent->GetSceneObject().GetComponent<FeatureToggleText>();
        ASSERT_NE(description, nullptr);
        ASSERT_NE(description->text.Get(), nullptr);
        ++stops;
        for (const Engine::Ref<TourFeature>& ref : stop->features) {
            const TourFeature* feature = ref.Get();
            if (feature == nullptr || !feature->toggleable) continue;
            description->UpdateText(TourTarget::DescriptionKey(feature->titleKey));
            Engine::Text& text = *description->text->GetComponent<Engine::Text>();
            EXPECT_FALSE(text.GetText().empty()) << feature->titleKey;
            ExpectFits(text);
        }
        for (Engine::Text* text : pivot->GetSceneObject().GetComponentsInChildren<Engine::Text>(true)) {
            if (!text->GetText().empty()) ExpectFits(*text);
        }
    }
    EXPECT_GE(stops, 18);
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelLayout, ::testing::Values("english", "finnish", "swedish"),
                         [](const ::testing::TestParamInfo<const char*>& language) { return std::string(language.param); });

// The menu, loaded in each language: its buttons and titles, and the texts of its four
// information panels, of which one shows at a time (the others are walked inactive).
class MenuLayout : public Testing::HeadlessSceneTest<1280, 720>, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override { LanguageManager::currentLanguage = "english"; }
};

TEST_P(MenuLayout, EveryTextOfTheMenuAndOfItsInformationPanelsFitsItsBox) {
    LanguageManager::currentLanguage = GetParam();
    ASSERT_TRUE(scenes.LoadScene("Menu"));
    world.Step();
    SceneObject* canvas = world.Find("Menu Canvas");
    ASSERT_NE(canvas, nullptr);
    int texts = 0;
    for (Engine::Text* text : canvas->GetComponentsInChildren<Engine::Text>(true)) {
        if (text->GetText().empty()) continue;
        ++texts;
        ExpectFits(*text);
    }
    EXPECT_GE(texts, 16);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLayout, ::testing::Values("english", "finnish", "swedish"),
                         [](const ::testing::TestParamInfo<const char*>& language) { return std::string(language.param); });

// The tour scene's welcome, shown from the load on, in the language the scene starts in.
class IntroLayout : public Testing::HeadlessSceneTest<1280, 720>, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override { LanguageManager::currentLanguage = "english"; }
};

TEST_P(IntroLayout, TheWelcomeOfTheTourFitsItsBox) {
    LanguageManager::currentLanguage = GetParam();
    ASSERT_TRUE(scenes.LoadScene("SolarSystemTourScene"));
    world.Step();
    ExpectEveryTextFits(world, "TourIntroText", 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, IntroLayout, ::testing::Values("english", "finnish", "swedish"),
                         [](const ::testing::TestParamInfo<const char*>& language) { return std::string(language.param); });

}  // namespace
