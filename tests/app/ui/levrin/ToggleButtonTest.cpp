/*
 * Tests ToggleButton, a switch whose lever and background each draw with a private copy of a blend
 * material. A click flips the state, runs onClick, clears the texts tagged "Content" when turning
 * off, raises Clicked and starts moving the lever; later world steps continue the glide and redraw
 * the materials. The Switch fixture supplies the world, tag, template material and sprites, and
 * the parameterised suites derive from it to run tables of timings, looks, locks and sizes. Tests
 * read results from the lever position and the working materials, so the order of clicks, locks,
 * hovers and steps matters throughout.
 */
#include "app/ui/levrin/ToggleButton.h"

#include "tests/app/ui/SwitchFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/StoredFields.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Color;
using Levrin::ToggleButton;
using Transition = Levrin::ToggleButton::TransitionType;
using Hover = Levrin::ToggleButton::ToggleButtonHoverEffect;

// Tests give each colour setting its own value, so a colour written to the wrong slot or taken
// from the wrong field fails the comparison instead of passing by chance.
constexpr Color kWhite = ToggleButton::kWhite;
constexpr Color kGrey = ToggleButton::kGrey;
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};

class Switch : public ::testing::Test {
protected:
    // The settings callback changes fields before the switch goes through its creation step, which
    // is how tests set a starting state, a lock or a lever position. Changes made to the returned
    // switch come after that step.
    ToggleButton& Make(const std::function<void(ToggleButton&)>& settings = {}, const std::string& name = "Switch") {
        return Testing::MakeSwitch(world, name, blend, sprites, nullptr, settings);
    }

    // A text tagged "Content" holding some text.
    Engine::Text& ContentText(const std::string& value) {
        Engine::SceneObject& o = world.CreateObject("Description");
        o.SetTag("Content");
        Engine::Text& text = o.AddComponent<Engine::Text>();
        text.SetText(value);
        return text;
    }

    static float LeverX(const ToggleButton& t) { return t.LeverImage()->GetTransform().LocalPosition().x; }
    // Slot 1 holds the look of the off state and slot 2 that of the on state. _Blend mixes them: 0
    // shows the off side, 1 the on side.
    static Color C1(const std::shared_ptr<Engine::Material>& m) { return m->GetColor("_Color1"); }
    static Color C2(const std::shared_ptr<Engine::Material>& m) { return m->GetColor("_Color2"); }
    static float Blend(const std::shared_ptr<Engine::Material>& m) { return m->GetFloat("_Blend"); }

    Engine::World world;
    // This initialiser uses world, so world must stay declared above it. The tag is defined here
    // because ContentText assigns it to objects, and a separate test below covers a scene that
    // lacks it.
    Engine::Scene& scene = [this]() -> Engine::Scene& {
        Engine::Scene& s = world.CreateScene("SolarSystemScene", 1);
        s.DefineTag("Content");
        return s;
    }();
    std::shared_ptr<Engine::Material> blend = Testing::BlendTemplate();
    Testing::SwitchSprites sprites;
    Engine::LogCapture log;
};

TEST_F(Switch, AClickOnTurnsOnRunsTheHandlersAndGlidesTheLeverOver) {
    ToggleButton& toggle = Make([](ToggleButton& t) { t.animate = true; });
    Engine::Text& content = ContentText("A description");
    EXPECT_FLOAT_EQ(LeverX(toggle), -50.0f);  // the creation step puts the lever at its side
    // This frame sets the time that the click below uses for its first step: 15 x 0.01 gives 0.15
    // of the 100 units between the sides, which takes the lever from -50 to -35.
    world.Step(0.01f);
    EXPECT_FLOAT_EQ(LeverX(toggle), -50.0f);

    std::vector<bool> seenByHandler;
    toggle.onClick.AddListener([&] { seenByHandler.push_back(toggle.IsOn()); });
    std::vector<bool> clicked;
    toggle.Clicked.Subscribe([&](ToggleButton& sender, const Levrin::ToggleButtonClickedEventArgs& args) {
        EXPECT_EQ(&sender, &toggle);
        EXPECT_EQ(args.Button(), &toggle);
        clicked.push_back(args.IsOn());
    });

    toggle.Click();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(toggle.GetToggleState());
    EXPECT_EQ(seenByHandler, std::vector<bool>{true});  // the handler sees the new state
    EXPECT_EQ(clicked, std::vector<bool>{true});
    EXPECT_EQ(content.GetText(), "A description");  // nothing is cleared on turning on

    // The glide: each frame moves 15 x 0.01 of the remaining way, monotonically, and ends
    // at the on side.
    float previous = LeverX(toggle);
    EXPECT_FLOAT_EQ(previous, -50.0f + 100.0f * 0.15f);  // the first step ran inside the click
    EXPECT_LT(previous, 50.0f);
    // Each frame leaves 0.85 of the remaining way. After the click and 100 frames that is 100 x
    // 0.85^101, about 0.000007 units, well inside the tolerance. The check allows equal positions
    // because the steps can become too small to change a float.
    for (int frame = 0; frame < 100; ++frame) {
        world.Step(0.01f);
        EXPECT_GE(LeverX(toggle), previous);
        previous = LeverX(toggle);
    }
    EXPECT_NEAR(LeverX(toggle), 50.0f, 1e-3f);
    EXPECT_NEAR(Blend(toggle.WorkingLeverMaterial()), 1.0f, 1e-5f);
    EXPECT_NEAR(Blend(toggle.WorkingBackgroundMaterial()), 1.0f, 1e-5f);
}

TEST_F(Switch, AClickOffEmptiesEveryActiveContentTextThenRaisesClicked) {
    // Starting on makes the first click a click off, the direction that clears texts.
    ToggleButton& toggle = Make([](ToggleButton& t) { t.isOn = true; });
    Engine::Text& first = ContentText("First");
    Engine::Text& second = ContentText("Second");
    Engine::Text& hidden = ContentText("Hidden");
    hidden.GetSceneObject().SetActive(false);

    // The marker tells a handler that never ran from one that ran and found the text already
    // empty.
    std::string textWhenClicked = "unset";
    int handlers = 0;
    toggle.onClick.AddListener([&] { ++handlers; });
    toggle.Clicked.Subscribe([&](ToggleButton&, const Levrin::ToggleButtonClickedEventArgs& args) {
        EXPECT_FALSE(args.IsOn());
        textWhenClicked = first.GetText();
    });
    toggle.Click();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(handlers, 1);
    EXPECT_EQ(first.GetText(), "");
    EXPECT_EQ(second.GetText(), "");
    EXPECT_EQ(hidden.GetText(), "Hidden");  // lookups see active objects only
    EXPECT_EQ(textWhenClicked, "");         // cleared before Clicked is raised
}

// Mend: a scene without the tag "Content" clears nothing, and the click still ends with
// Clicked instead of failing at the lookup.
TEST(SwitchWithoutContentTag, AClickOffStillRaisesClicked) {
    Engine::World world;
    world.CreateScene("Menu", 0);
    // The capture must exist before the click, since the last check counts the errors logged up to
    // then. A missing tag has to pass without one.
    Engine::LogCapture log;
    ToggleButton& toggle =
        Testing::MakeSwitch(world, "Switch", Testing::BlendTemplate(), {}, nullptr, [](ToggleButton& t) { t.isOn = true; });
    int handlers = 0;
    int raised = 0;
    toggle.onClick.AddListener([&] { ++handlers; });
    toggle.Clicked.Subscribe([&](ToggleButton&, const Levrin::ToggleButtonClickedEventArgs&) { ++raised; });
    toggle.Click();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(handlers, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log.CountType(Engine::LogType::Error), 0);
}

TEST_F(Switch, ALockedSwitchIgnoresClicksFromCodeAndPointer) {
    ToggleButton& toggle = Make([](ToggleButton& t) { t.IsClickable = false; });
    Engine::Text& content = ContentText("Kept");
    int handlers = 0;
    int raised = 0;
    toggle.onClick.AddListener([&] { ++handlers; });
    toggle.Clicked.Subscribe([&](ToggleButton&, const Levrin::ToggleButtonClickedEventArgs&) { ++raised; });
    // The position is compared exactly at the end. A locked switch must not move at all, so no
    // tolerance is wanted.
    const float x = LeverX(toggle);

    toggle.Click();
    toggle.OnPointerClick({});
    world.Step(0.1f);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(handlers, 0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(content.GetText(), "Kept");
    EXPECT_EQ(LeverX(toggle), x);
}

TEST_F(Switch, StartingLockedLeavesTheLeverWhereTheScenePutIt) {
    ToggleButton& toggle = Testing::MakeSwitch(world, "Switch", blend, sprites, nullptr, [](ToggleButton& t) {
        t.IsClickable = false;
        t.isOn = true;
        // The position is neither -50 nor 50, and y is not zero, so any placement by the switch
        // would show. Being both on and locked, the switch would have a reason to move the lever
        // to the right if the lock were ignored.
        t.LeverImage()->GetTransform().SetLocalPosition({7.0f, 3.0f, 0.0f});
    });
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(toggle.LeverImage()->GetTransform().LocalPosition(), Engine::Vector3(7.0f, 3.0f, 0.0f));
}

TEST_F(Switch, SetToggleStateOnALockedSwitchWaitsForTheUnlock) {
    ToggleButton& toggle = Make([](ToggleButton& t) { t.animate = true; });
    int handlers = 0;
    int raised = 0;
    toggle.onClick.AddListener([&] { ++handlers; });
    toggle.Clicked.Subscribe([&](ToggleButton&, const Levrin::ToggleButtonClickedEventArgs&) { ++raised; });
    toggle.SetInteraction(false);
    // The lock stops clicks and the lever, not this setter: the state changes at once. The handler
    // counts stay zero through the lock and the later glide, because only a click notifies
    // listeners.
    toggle.SetToggleState(true);
    EXPECT_TRUE(toggle.IsOn());
    world.StepFrames(5, 0.01f);
    EXPECT_FLOAT_EQ(LeverX(toggle), -50.0f);  // locked: the lever stays

    toggle.SetInteraction(true);
    world.StepFrames(100, 0.01f);
    EXPECT_NEAR(LeverX(toggle), 50.0f, 1e-3f);  // unlocked: it glides to the on side
    EXPECT_EQ(handlers, 0);
    EXPECT_EQ(raised, 0);
}

TEST_F(Switch, WithoutAnimationTheLeverAndBlendsJump) {
    ToggleButton& toggle = Make();
    toggle.Click();
    EXPECT_FLOAT_EQ(LeverX(toggle), 50.0f);
    EXPECT_EQ(Blend(toggle.WorkingLeverMaterial()), 1.0f);
    EXPECT_EQ(Blend(toggle.WorkingBackgroundMaterial()), 1.0f);
    // No world step runs between the call and the checks, so the setter itself must redraw. Here
    // the lever crosses all 100 units at once.
    toggle.SetToggleState(false);
    EXPECT_FLOAT_EQ(LeverX(toggle), -50.0f);
    EXPECT_EQ(Blend(toggle.WorkingLeverMaterial()), 0.0f);
}

struct StepCase {
    std::string name;
    float frameTime;
    bool arrivesInOneFrame;
};

// Switch already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class SwitchAnimationStep : public Switch, public ::testing::WithParamInterface<StepCase> {};

// t = unscaled frame time x 15, clamped to 1: from 1/15 s on, one frame reaches the target.
TEST_P(SwitchAnimationStep, ReachesTheTargetInOneFrameFromAFifteenthOfASecond) {
    const StepCase& c = GetParam();
    ToggleButton& toggle = Make([](ToggleButton& t) { t.animate = true; });
    world.Step(c.frameTime);  // the creation frame
    world.GetClock().timeScale = 0.0f;  // game time paused: the switch runs on unscaled time
    // Even with game time stopped, this step supplies the unscaled frame time that the click will
    // use. On scaled time the lever would stay at -50 in every row.
    world.Step(c.frameTime);
    toggle.Click();  // the first step runs inside the click with this frame's time
    // The comparison is exact on purpose. 0.1 s gives 1.5, clamped to 1, and lands on 50 without
    // overshooting; 0.01 s gives 0.15 and stops at -35.
    EXPECT_EQ(LeverX(toggle) == 50.0f, c.arrivesInOneFrame) << LeverX(toggle);
    EXPECT_EQ(Blend(toggle.WorkingLeverMaterial()) == 1.0f, c.arrivesInOneFrame);
    EXPECT_EQ(Blend(toggle.WorkingBackgroundMaterial()) == 1.0f, c.arrivesInOneFrame);
}

INSTANTIATE_TEST_SUITE_P(Table, SwitchAnimationStep,
                         ::testing::Values(StepCase{"Fifteenth", 1.0f / 15.0f, true},
                                           StepCase{"Tenth", 0.1f, true},
                                           StepCase{"Hundredth", 0.01f, false}),
                         Testing::CaseName());

TEST_F(Switch, LockingChangeColorPartsGreysThemUntilUnlocked) {
    ToggleButton& toggle = Make([](ToggleButton& t) {
        t.leverTransitionType = Transition::ChangeColor;
        t.backgroundTransitionType = Transition::ChangeColor;
        t.hoverEffect = Hover::ChangeLeverColor;
        t.leverColorOff = kRed;
        t.leverColorOn = kGreen;
        t.leverColorHovered = kBlue;
        t.backgroundColorOff = kYellow;
        t.backgroundColorOn = kCyan;
    });
    world.Step(0.01f);
    auto lever = toggle.WorkingLeverMaterial();
    auto background = toggle.WorkingBackgroundMaterial();
    EXPECT_EQ(C1(lever), kRed);
    EXPECT_EQ(C2(background), kCyan);

    toggle.SetInteraction(false);
    // SetInteraction paints the grey once, and these frames show that it lasts: while locked, the
    // redraw of a ChangeColor part does not write its colours back.
    world.StepFrames(3, 0.01f);
    EXPECT_EQ(C1(lever), kGrey);
    EXPECT_EQ(C2(lever), kGrey);
    EXPECT_EQ(C1(background), kGrey);
    EXPECT_EQ(C2(background), kGrey);

    // The hover steps do not test the lock.
    toggle.OnPointerEnter({});
    world.Step(0.01f);
    EXPECT_EQ(C1(lever), kBlue);
    // Leaving restores the lever's own colours, not the grey it had before the hover. A locked
    // lever therefore looks unlocked after the pointer has passed, while the background, which
    // hover does not touch, stays grey.
    toggle.OnPointerExit({});
    world.StepFrames(3, 0.01f);
    EXPECT_EQ(C1(lever), kRed);
    EXPECT_EQ(C2(lever), kGreen);
    EXPECT_EQ(C1(background), kGrey);  // the locked background keeps its grey

    toggle.SetInteraction(true);
    // With the lock gone, the redraw writes the configured colours again, and the background loses
    // its grey without any click.
    world.Step(0.01f);
    EXPECT_EQ(C1(lever), kRed);
    EXPECT_EQ(C1(background), kYellow);
    EXPECT_EQ(C2(background), kCyan);
}

TEST_F(Switch, TwoSwitchesFromOneTemplatePaintOnlyTheirOwnCopies) {
    auto settings = [](ToggleButton& t) {
        t.leverTransitionType = Transition::ChangeColor;
        t.backgroundTransitionType = Transition::ChangeColor;
        t.leverColorOff = kRed;
        t.backgroundColorOff = kYellow;
    };
    ToggleButton& first = Make(settings, "First");
    ToggleButton& second = Make(settings, "Second");
    world.Step(0.01f);
    // Only the first switch is locked. If the two shared a material, its grey would appear on the
    // second, which must keep red and yellow.
    first.SetInteraction(false);
    world.StepFrames(2, 0.01f);

    EXPECT_NE(first.WorkingLeverMaterial(), second.WorkingLeverMaterial());
    EXPECT_NE(first.WorkingLeverMaterial(), blend);
    EXPECT_NE(first.WorkingBackgroundMaterial(), blend);
    EXPECT_EQ(first.LeverImage()->GetMaterial(), first.WorkingLeverMaterial());
    EXPECT_EQ(first.BackgroundImage()->GetMaterial(), first.WorkingBackgroundMaterial());
    EXPECT_EQ(C1(first.WorkingLeverMaterial()), kGrey);
    EXPECT_EQ(C1(first.WorkingBackgroundMaterial()), kGrey);
    EXPECT_EQ(C1(second.WorkingLeverMaterial()), kRed);
    EXPECT_EQ(C1(second.WorkingBackgroundMaterial()), kYellow);
    EXPECT_FALSE(blend->HasProperty("_Color1"));  // the template itself is never painted
}

TEST_F(Switch, AnImageThatRendersWithTheTemplateGetsACopy) {
    // Here the lever image already carries the template itself when the switch is created. The
    // switch must still replace it with a copy, or the grey of the lock would reach everything
    // drawn with the template.
    ToggleButton& toggle = Make([this](ToggleButton& t) { t.LeverImage()->SetMaterial(blend); });
    toggle.SetInteraction(false);
    world.StepFrames(2, 0.01f);
    EXPECT_NE(toggle.LeverImage()->GetMaterial(), blend);
    EXPECT_FALSE(blend->HasProperty("_Color1"));
}

// The colours and textures of one redraw, by transition type, lock and hover.
struct LookCase {
    std::string name;
    Transition lever;
    Transition background;
    bool locked;
    bool hovered;
    // Expected values after one redraw. Textures are compared by name, with "none" for a null
    // texture, which in this test means that the redraw left the slot alone.
    Color leverColor1, leverColor2;
    const char* leverTexture1;
    const char* leverTexture2;
    Color backgroundColor1, backgroundColor2;
    const char* backgroundTexture1;
    const char* backgroundTexture2;
};

class SwitchLook : public Switch, public ::testing::WithParamInterface<LookCase> {};

// "Preset" stands for the values that the test writes before the redraw (the hover or the
// lock left them): cyan colours and no textures.
TEST_P(SwitchLook, FollowsTheTransitionTable) {
    const LookCase& c = GetParam();
    ToggleButton& toggle = Make([&](ToggleButton& t) {
        t.leverTransitionType = c.lever;
        t.backgroundTransitionType = c.background;
        t.leverColorOff = kRed;
        t.leverColorOn = kGreen;
        t.backgroundColorOff = kYellow;
        t.backgroundColorOn = kBlue;
    });
    world.Step(0.01f);
    // The field is written directly because SetInteraction would also paint colours and textures.
    // This way the lock affects nothing but the redraw under test.
    toggle.IsClickable = !c.locked;
    if (c.hovered) toggle.OnPointerEnter({});
    auto lever = toggle.WorkingLeverMaterial();
    auto background = toggle.WorkingBackgroundMaterial();
    // Cyan is not among the colours configured above, and null is not a sprite. After the redraw,
    // a slot still holding one of them was skipped, while another value proves that it was
    // written. This has to follow the hover, which may write to the lever too.
    for (const auto& m : {lever, background}) {
        m->SetColor("_Color1", kCyan);
        m->SetColor("_Color2", kCyan);
        m->SetTexture("_MainTex1", nullptr);
        m->SetTexture("_MainTex2", nullptr);
    }
    world.Step(0.01f);

    auto name = [](const std::shared_ptr<Engine::Texture2D>& t) { return t ? t->Name() : std::string("none"); };
    EXPECT_EQ(C1(lever), c.leverColor1);
    EXPECT_EQ(C2(lever), c.leverColor2);
    EXPECT_EQ(name(lever->GetTexture("_MainTex1")), c.leverTexture1);
    EXPECT_EQ(name(lever->GetTexture("_MainTex2")), c.leverTexture2);
    EXPECT_EQ(C1(background), c.backgroundColor1);
    EXPECT_EQ(C2(background), c.backgroundColor2);
    EXPECT_EQ(name(background->GetTexture("_MainTex1")), c.backgroundTexture1);
    EXPECT_EQ(name(background->GetTexture("_MainTex2")), c.backgroundTexture2);
}

constexpr Color kPreset = kCyan;

// None puts the off sprite in both slots, so the blend changes nothing visible, while ChangeImage
// puts off in slot 1 and on in slot 2. Hover protects only the lever's colours; its textures and
// the background are still written. The lock matters only for ChangeColor, and unevenly: the lever
// is skipped entirely, but the background still gets its textures and keeps just its colours.
// ChangeImage draws the same, locked or not.
INSTANTIATE_TEST_SUITE_P(
    Table, SwitchLook,
    ::testing::Values(
        LookCase{"NoneNotHovered", Transition::None, Transition::None, false, false, kWhite, kWhite, "LeverOff",
                 "LeverOff", kWhite, kWhite, "BackgroundOff", "BackgroundOff"},
        LookCase{"NoneHoveredKeepsColoursWritesTextures", Transition::None, Transition::None, false, true, kPreset,
                 kPreset, "LeverOff", "LeverOff", kWhite, kWhite, "BackgroundOff", "BackgroundOff"},
        LookCase{"ChangeColorUnlocked", Transition::ChangeColor, Transition::ChangeColor, false, false, kRed, kGreen,
                 "LeverOff", "LeverOff", kYellow, kBlue, "BackgroundOff", "BackgroundOff"},
        LookCase{"ChangeColorLockedSkipsTheLeverKeepsBackgroundColours", Transition::ChangeColor,
                 Transition::ChangeColor, true, false, kPreset, kPreset, "none", "none", kPreset, kPreset,
                 "BackgroundOff", "BackgroundOff"},
        LookCase{"ChangeImage", Transition::ChangeImage, Transition::ChangeImage, false, false, kWhite, kWhite,
                 "LeverOff", "LeverOn", kWhite, kWhite, "BackgroundOff", "BackgroundOn"},
        LookCase{"ChangeImageLockedStillDraws", Transition::ChangeImage, Transition::ChangeImage, true, false, kWhite,
                 kWhite, "LeverOff", "LeverOn", kWhite, kWhite, "BackgroundOff", "BackgroundOn"},
        LookCase{"ChangeImageHovered", Transition::ChangeImage, Transition::None, false, true, kPreset, kPreset,
                 "LeverOff", "LeverOn", kWhite, kWhite, "BackgroundOff", "BackgroundOff"}),
    Testing::CaseName());

struct LockCase {
    std::string name;
    bool unlock;
    Color leverColor1, leverColor2, backgroundColor1, backgroundColor2;
};

class SwitchLock : public Switch, public ::testing::WithParamInterface<LockCase> {};

// No world step follows SetInteraction, so the values checked come from that call alone. The
// Unlock row calls it on a switch that was never locked, which shows that it writes even when the
// lock does not change.
TEST_P(SwitchLock, WritesItsColoursAtOnceWithoutARedraw) {
    const LockCase& c = GetParam();
    ToggleButton& toggle = Make([](ToggleButton& t) {
        t.backgroundColorOff = kYellow;
        t.backgroundColorOn = kBlue;
        t.leverTransitionType = Transition::ChangeImage;
    });
    auto lever = toggle.WorkingLeverMaterial();
    auto background = toggle.WorkingBackgroundMaterial();
    // Emptying the slot makes the write visible. Unlocking fills it with the off sprite although
    // the lever uses ChangeImage, whose redraw puts the on sprite there, so "LeverOff" can only
    // come from the unlock itself.
    lever->SetTexture("_MainTex2", nullptr);
    toggle.SetInteraction(c.unlock);
    EXPECT_EQ(toggle.IsClickable, c.unlock);
    EXPECT_EQ(C1(lever), c.leverColor1);
    EXPECT_EQ(C2(lever), c.leverColor2);
    EXPECT_EQ(C1(background), c.backgroundColor1);
    EXPECT_EQ(C2(background), c.backgroundColor2);
    if (c.unlock) {
        ASSERT_NE(lever->GetTexture("_MainTex2"), nullptr);
        EXPECT_EQ(lever->GetTexture("_MainTex2")->Name(), "LeverOff");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SwitchLock,
                         ::testing::Values(LockCase{"Unlock", true, kWhite, kWhite, kYellow, kBlue},
                                           LockCase{"Lock", false, kGrey, kGrey, kGrey, kGrey}),
                         Testing::CaseName());

TEST_F(Switch, HoverWithoutTheEffectOnlyNotesThePointer) {
    // A hover colour is set but no hover effect, so blue must not appear on the lever. Only the
    // pointer flag may change.
    ToggleButton& toggle = Make([](ToggleButton& t) { t.leverColorHovered = kBlue; });
    auto lever = toggle.WorkingLeverMaterial();
    toggle.OnPointerEnter({});
    EXPECT_TRUE(toggle.MouseIsOver());
    EXPECT_EQ(C1(lever), kWhite);
    toggle.OnPointerExit({});
    EXPECT_FALSE(toggle.MouseIsOver());
}

TEST_F(Switch, PointerEventsReachTheSwitchThroughTheEventSystem) {
    ToggleButton& toggle = Make([](ToggleButton& t) { t.hoverEffect = Hover::ChangeLeverColor; t.leverColorHovered = kBlue; });
    Engine::EventSystem events;
    // The events are aimed at the background image's object, not at the component, so this covers
    // the route from there to the switch. Moving the pointer to null counts as leaving.
    Engine::SceneObject& area = toggle.BackgroundImage()->GetSceneObject();
    events.MovePointer(&area);
    EXPECT_TRUE(toggle.MouseIsOver());
    EXPECT_EQ(C1(toggle.WorkingLeverMaterial()), kBlue);
    EXPECT_TRUE(events.Click(area));
    EXPECT_TRUE(toggle.IsOn());
    events.MovePointer(nullptr);
    EXPECT_FALSE(toggle.MouseIsOver());
}

TEST_F(Switch, ClickedSubscribersCanLeave) {
    ToggleButton& toggle = Make();
    int raised = 0;
    auto id = toggle.Clicked.Subscribe([&](ToggleButton&, const Levrin::ToggleButtonClickedEventArgs&) { ++raised; });
    EXPECT_TRUE(toggle.Clicked.HasSubscribers());
    toggle.Click();
    // Subscribe returns the id needed here. The second click still flips the switch, but the count
    // stays at 1.
    toggle.Clicked.Unsubscribe(id);
    EXPECT_FALSE(toggle.Clicked.HasSubscribers());
    toggle.Click();
    EXPECT_EQ(raised, 1);
}

TEST_F(Switch, TheSpritesAreThoseTheImagesShow) {
    ToggleButton& toggle = Make();
    // The switch is off, so both getters must return the off sprites.
    EXPECT_EQ(toggle.BackgroundSprite(), sprites.backgroundOff);
    EXPECT_EQ(toggle.LeverSprite(), sprites.leverOff);
}

// Both rows use size 40 and differ in which part stands out: the big lever is 10 taller than its
// 40 high background, the small one 10 shorter than its 50 high background.
struct SizingCase {
    std::string name;
    Levrin::ToggleButtonType type;
    Engine::Vector2 lever;
    Engine::Vector2 background;
};

class SwitchSizing : public Switch, public ::testing::WithParamInterface<SizingCase> {};

TEST_P(SwitchSizing, SizesBothImagesFromSize) {
    const SizingCase& c = GetParam();
    ToggleButton& toggle = Make([&](ToggleButton& t) {
        t.type = c.type;
        t.size = 40.0f;
        t.leverTransitionType = Transition::ChangeColor;
        // Both images start red, but only the lever is set to ChangeColor. Validation must
        // therefore leave the lever red and turn the background white. The resting x of the off
        // side follows size: half of 40 gives -20.
        t.LeverImage()->SetColor(kRed);
        t.BackgroundImage()->SetColor(kRed);
    });
    toggle.OnValidate();
    EXPECT_EQ(toggle.LeverImage()->GetRectTransform().Size(), c.lever);
    EXPECT_EQ(toggle.BackgroundImage()->GetRectTransform().Size(), c.background);
    EXPECT_EQ(toggle.LeverImage()->GetColor(), kRed);  // a ChangeColor part keeps its own colour
    EXPECT_EQ(toggle.BackgroundImage()->GetColor(), kWhite);
    EXPECT_FLOAT_EQ(LeverX(toggle), -20.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, SwitchSizing,
                         ::testing::Values(SizingCase{"BigLever", Levrin::ToggleButtonType::BigLever, {50.0f, 50.0f}, {80.0f, 40.0f}},
                                           SizingCase{"SmallLever", Levrin::ToggleButtonType::SmallLever, {40.0f, 40.0f}, {90.0f, 50.0f}}),
                         Testing::CaseName());

TEST(SwitchStoredFields, AreDeclaredInOrderWithTheSceneBoundOperations) {
    // The list fixes the names and the order of the stored fields, so adding, renaming or moving
    // one means changing it here too. It includes onClick but not Clicked, which the tests
    // subscribe to from code.
    Testing::ExpectStoredFields({"ToggleButton",
                                 "Levrin.ToggleButton",
                                 Engine::TypeCategory::Component,
                                 {"IsClickable", "toggleName", "backgroundImage", "leverImage", "material", "size",
                                  "backgroundOffSprite", "backgroundOnSprite", "leverOffSprite", "leverOnSprite",
                                  "backgroundColorOn", "backgroundColorOff", "leverColorOn", "leverColorOff",
                                  "leverColorHovered", "type", "hoverEffect", "backgroundTransitionType",
                                  "leverTransitionType", "animate", "isOn", "onClick"}});
    // The operations are looked up by name through the registered type. Renaming one of these
    // methods, or giving the two setters something other than a bool, breaks this check.
    const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find("Levrin.ToggleButton");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->FindOperation("Click"), nullptr);
    EXPECT_EQ(info->FindOperation("SetToggleState")->Parameter(), Engine::ArgumentKind::Bool);
    EXPECT_EQ(info->FindOperation("SetInteraction")->Parameter(), Engine::ArgumentKind::Bool);
}

}  // namespace
