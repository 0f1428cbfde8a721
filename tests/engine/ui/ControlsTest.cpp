/*
 * Drives Slider, Toggle and Button by calling their setters and click handlers directly, with no
 * frame stepped. A table covers how a slider clamps and rounds its input, and the listener tests
 * record what is heard, in order, to show that only real changes are announced. The last test puts
 * a CanvasGroup on a parent object to block clicks on the controls below it, while state set from
 * code still goes through.
 */
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Engine {
namespace {

class Controls : public ::testing::Test {
protected:
    World world;
    Scene& scene = world.CreateScene("UI");
};

struct SliderCase {
    const char* name;
    float min, max;
    bool wholeNumbers;
    float input;
    float expected;
};

class SliderValue : public Controls, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValue, IsClampedAndRounded) {
    const SliderCase& c = GetParam();
    Slider& s = world.CreateObject("Slider").AddComponent<Slider>();
    // The range and the rounding are set before the value, so the input meets the finished rules.
    // In the not-a-number case the range has already lifted the stored value to 2, which is then
    // kept.
    s.SetMinValue(c.min);
    s.SetMaxValue(c.max);
    s.SetWholeNumbers(c.wholeNumbers);
    s.SetValue(c.input);
    EXPECT_FLOAT_EQ(s.Value(), c.expected);
}

// Declared inside the namespace, this hides the C library function nan, which <cmath> may also
// declare globally.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Table, SliderValue,
                         ::testing::Values(SliderCase{"InRange", 0, 1, false, 0.45f, 0.45f},
                                           SliderCase{"BelowMin", 0, 1, false, -3, 0},
                                           SliderCase{"AboveMax", 0, 1, false, 1.5f, 1},
                                           SliderCase{"Infinity", 0, 1, false, inf, 1},
                                           SliderCase{"NotANumberKeepsTheValue", 2, 5, false, nan, 2},
                                           SliderCase{"WholeNumbersRound", 0, 10, true, 3.6f, 4},
                                           SliderCase{"WholeNumbersHalfToEven", 0, 10, true, 2.5f, 2},
                                           SliderCase{"RoundedThenClamped", 0, 3, true, 3.4f, 3},
                                           SliderCase{"MinAboveMaxGivesMin", 5, 1, false, 3, 5}),
                         Testing::CaseName());

TEST_F(Controls, SliderNotifiesOnlyWhenTheValueChanges) {
    Slider& s = world.CreateObject("Slider").AddComponent<Slider>();
    std::vector<float> heard;
    s.onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
    s.SetValue(0.5f);
    s.SetValue(0.5f);
    s.SetValue(2.0f);  // clamped to 1
    s.SetValue(3.0f);  // still 1
    s.SetValueWithoutNotify(0.25f);
    s.SetNormalizedValue(0.75f);
    s.SetMaxValue(0.5f);  // re-clamps the stored value
    // The repeated 0.5 and the 3 that clamps to 1 change nothing and stay silent, as does the 0.25
    // set without notification. Lowering the maximum does notify, because it pulls 0.75 down to
    // 0.5.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.75f, 0.5f}));
    // The value 0.5 now equals the maximum, so it is the full range.
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 1.0f);
}

TEST_F(Controls, ToggleFlipsOnClickAndNotifiesChanges) {
    Toggle& t = world.CreateObject("Toggle").AddComponent<Toggle>();
    std::vector<bool> heard;
    t.onValueChanged.AddListener([&heard](bool v) { heard.push_back(v); });
    t.OnPointerClick({});
    t.OnPointerClick({});
    t.SetIsOn(false);  // no change
    t.SetIsOnWithoutNotify(true);
    // The silent call above did switch the toggle on, so this is a real change and gives the
    // second false in the list.
    t.SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(t.IsOn());
}

TEST_F(Controls, ControlsIgnoreClicksWhileNotInteractable) {
    SceneObject& panel = world.CreateObject("Panel");
    SceneObject& o = world.CreateObject("Controls");
    o.GetTransform().SetParent(&panel.GetTransform());
    auto& group = panel.AddComponent<CanvasGroup>();
    Button& b = o.AddComponent<Button>();
    Toggle& t = o.AddComponent<Toggle>();
    int clicks = 0;
    b.onClick.AddListener([&clicks] { ++clicks; });

    // The group sits on the parent, and its flag takes effect on both controls at once.
    group.interactable = false;
    EXPECT_FALSE(b.IsInteractable());
    b.OnPointerClick({});
    t.OnPointerClick({});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(t.IsOn());

    group.interactable = true;
    // The button's own flag blocks it even though the group allows input again, and it stops
    // Click() as well as pointer clicks.
    b.interactable = false;
    b.Click();
    EXPECT_EQ(clicks, 0);
    b.interactable = true;
    b.Click();
    EXPECT_EQ(clicks, 1);

    t.SetEnabled(false);  // a disabled control takes no input
    t.OnPointerClick({});
    EXPECT_FALSE(t.IsOn());
    // Code may still set the state of a control that is not interactable.
    t.SetIsOn(true);
    EXPECT_TRUE(t.IsOn());
}

}  // namespace
}  // namespace Engine
