/*
 * Tests the demo pieces built around ToggleButton: a manager that keeps one of three switches on
 * and tints an image to match, a manager that shows a button only while its target scene can be
 * loaded, and helpers that turn member names into labels or replace a colour's alpha. The radio
 * tests act only through Click on the switches and SetEnabled on the manager, then read the
 * switches and the image. The scene button test changes a field and steps the world to see the
 * effect. The helpers are checked as plain functions.
 */
#include "app/ui/levrin/DemoButtonManager.h"
#include "app/ui/levrin/ExtensionMethods.h"
#include "app/ui/levrin/ExtraMethods.h"
#include "app/ui/levrin/ImageColorManager.h"

#include "tests/app/ui/SwitchFixture.h"
#include "tests/support/CaseName.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Levrin::ToggleButton;

class RadioGroup : public ::testing::Test {
protected:
    void SetUp() override {
        auto make = [this](const char* name, Engine::Color on) {
            return &Testing::MakeSwitch(world, name, blend, {}, nullptr,
                                        [on](ToggleButton& t) { t.backgroundColorOn = on; });
        };
        red = make("Red", {1, 0, 0, 1});
        green = make("Green", {0, 1, 0, 1});
        blue = make("Blue", {0, 0, 1, 1});
        Engine::SceneObject& o = world.CreateObject("Colours");
        image = &world.CreateObject("Image").AddComponent<Engine::UIImage>();
        // The guard stays in scope until SetUp ends, so the manager receives its switches and
        // image while creation is still deferred. Remove it and the manager could start before it
        // has any switch to listen to.
        Engine::World::DeferredCreation creating(world);
        manager = &o.AddComponent<Levrin::ImageColorManager>();
        manager->redToggleButton = red;
        manager->greenToggleButton = green;
        manager->blueToggleButton = blue;
        manager->imageToColor = image;
    }

    Engine::World world;
    Engine::Scene& scene = world.CreateScene("Demo");
    std::shared_ptr<Engine::Material> blend = Testing::BlendTemplate();
    ToggleButton* red = nullptr;
    ToggleButton* green = nullptr;
    ToggleButton* blue = nullptr;
    Engine::UIImage* image = nullptr;
    Levrin::ImageColorManager* manager = nullptr;
};

TEST_F(RadioGroup, OneSwitchOnAtATimeColoursTheImage) {
    red->Click();
    EXPECT_EQ(image->GetColor(), Engine::Color(1, 0, 0, 1));
    green->Click();
    EXPECT_FALSE(red->IsOn());
    EXPECT_TRUE(green->IsOn());
    EXPECT_EQ(image->GetColor(), Engine::Color(0, 1, 0, 1));
    green->Click();  // off, none on
    EXPECT_EQ(image->GetColor(), Engine::Color::White());
}

TEST_F(RadioGroup, LeavesTheSwitchesWhileDisabled) {
    manager->SetEnabled(false);
    // With no subscriber left, red and green can both be on at once and the image keeps its white.
    EXPECT_FALSE(red->Clicked.HasSubscribers());
    red->Click();
    green->Click();
    EXPECT_TRUE(red->IsOn());
    EXPECT_EQ(image->GetColor(), Engine::Color::White());
    manager->SetEnabled(true);
    // Red and green went on while the manager was not listening, yet this one click must turn both
    // off. The manager therefore cannot rely on a remembered last switch.
    blue->Click();
    EXPECT_FALSE(red->IsOn());
    EXPECT_FALSE(green->IsOn());
}

TEST(DemoButton, ShowsItsButtonInTheEditorOnlyForALoadableScene) {
    Engine::World world;
    world.CreateScene("Menu", 0);
    Engine::AssetStore store(SOLAR_ASSET_ROOT);
    Engine::SceneManager scenes(world, store, Engine::BuildList({"scenes/Menu.scene.json", "scenes/Demo.scene.json"}));
    world.SetPlaying(false);
    Engine::Button& button = world.CreateObject("DemoButton").AddComponent<Engine::Button>();
    auto& manager = world.CreateObject("Manager").AddComponent<Levrin::DemoButtonManager>();
    manager.demoSceneButton = &button;
    // The build list holds Menu and Demo only, so this name cannot be loaded. The step lets the
    // manager react to the changed field, and it must do so while the world is not playing.
    manager.targetScene = "Missing";
    world.Step(0.01f);
    EXPECT_FALSE(button.GetSceneObject().ActiveSelf());
    manager.targetScene = "Demo";
    world.Step(0.01f);
    EXPECT_TRUE(button.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(manager.CanLoadTargetScene());
}

struct NameCase {
    std::string name;
    std::string input;
    std::string upperFirst;
    std::string nameOf;
    std::string words;
};

class EditorLabel : public ::testing::TestWithParam<NameCase> {};

TEST_P(EditorLabel, TurnsMemberNamesIntoWords) {
    const NameCase& c = GetParam();
    EXPECT_EQ(Levrin::ExtraMethods::ToUpperFirstLetter(c.input), c.upperFirst);
    EXPECT_EQ(Levrin::ExtraMethods::NameOf(c.input), c.nameOf);
    EXPECT_EQ(Levrin::ExtraMethods::NameOfC(c.input), c.words);
}

// For "toggle.leverColorOn", the first helper only raises the leading t, the second keeps what
// follows the last "." or "->", and the third also raises the first letter and puts a space before
// later capitals: "Lever Color On". "IsClickable" gets no leading space, and empty input stays
// empty.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorLabel,
    ::testing::Values(NameCase{"Member", "leverColorOn", "LeverColorOn", "leverColorOn", "Lever Color On"},
                      NameCase{"Qualified", "toggle.leverColorOn", "Toggle.leverColorOn", "leverColorOn", "Lever Color On"},
                      NameCase{"Pointer", "t->isOn", "T->isOn", "isOn", "Is On"},
                      NameCase{"Empty", "", "", "", ""},
                      NameCase{"Capitals", "IsClickable", "IsClickable", "IsClickable", "Is Clickable"}),
    Testing::CaseName());

TEST(EditorLabel, TheMacroNamesACompiledExpression) {
    // The pointer is null, so the macro must take the name from the expression without reading
    // through it.
    ToggleButton* toggle = nullptr;
    EXPECT_EQ(LEVRIN_NAME_OF(toggle->leverColorHovered), "leverColorHovered");
    EXPECT_EQ(LEVRIN_NAME_OF_C(toggle->backgroundColorOff), "Background Color Off");
}

TEST(Opacity, TakesTheAlphaOfAColourOrAValue) {
    const Engine::Color c{0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_EQ(Levrin::Extensions::WithOpacityOf(c, Engine::Color(0, 0, 0, 0.25f)), Engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(Levrin::Extensions::WithOpacityOf(c, 0.5f), Engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

}  // namespace
