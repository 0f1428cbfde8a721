/*
 * Checks the stepper control through its stored value, its display text and its notifications,
 * which drift apart once limits apply. The fixture creates steppers in a test world and collects
 * their announcements in one list, while a pointer follows the display made last. A table of cases
 * runs operations in sequence, comparing value and display after each one and the announcements at
 * the end. Separate tests look at rounding, formatting by culture, handlers bound by name, a
 * stepper with no display and a pattern that can't be used. The current culture is set before a
 * test and released after it, because the expected texts depend on it.
 */
#include "app/ui/UISliderControl.h"
#include "engine/assets/Reflect.h"
#include "engine/base/CultureInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::CultureInfo;

// A scene handler that a stepper's notification is bound to.
class SpeedReceiver : public Engine::Component {
public:
    // Both handlers write to this one list, so it records the order between them as well as the
    // number of calls.
    std::vector<std::string> calls;
    // The cast keeps the text short: 100.0f is recorded as "speed 100", where std::to_string on
    // the float would give "speed 100.000000".
    void SetSimulationSpeed(float speed) { calls.push_back("speed " + std::to_string(static_cast<int>(speed))); }
    void Ping() { calls.push_back("ping"); }
    // Bindings look operations up by name, so these strings must match the ones the binding test
    // passes.
    static void Reflect(Engine::TypeBuilder<SpeedReceiver>& type) {
        type.Operation("SetSimulationSpeed", &SpeedReceiver::SetSimulationSpeed).Operation("Ping", &SpeedReceiver::Ping);
    }
};
ENGINE_REGISTER_COMPONENT(SpeedReceiver);

// Cases fill this by position and may stop early: {1, 2, true} means default 1, step 2,
// logarithmic, with limits off and both bounds 0. Reordering the fields would silently change the
// meaning of the rows.
struct Settings {
    float defaultValue = 0.0f;
    float stepSize = 0.0f;
    bool isLogarithmic = false;
    bool isLimited = false;
    float minSize = 0.0f;
    float maxSize = 0.0f;
};

class StepperFixture : public ::testing::Test {
protected:
    // Expected texts such as "1.5" need a culture with a decimal point, whatever the machine
    // running the tests uses.
    void SetUp() override { CultureInfo::SetCurrent(*CultureInfo::Find("en-GB")); }
    void TearDown() override { CultureInfo::UseEnvironment(); }

    // A stepper created as a scene load creates it: fields and bindings first, then its
    // creation step.
    UISliderControl& Make(const Settings& s, bool withDisplay = true) {
        // Holds the creation step back until this object goes out of scope on return. The fields,
        // display and listener set below are therefore in place when the stepper announces its
        // default value, which is why that value is the first entry in `heard`.
        Engine::World::DeferredCreation loading(world);
        Engine::SceneObject& o = world.CreateObject("TimeControl");
        auto& stepper = o.AddComponent<UISliderControl>();
        stepper.defaultValue = s.defaultValue;
        stepper.stepSize = s.stepSize;
        stepper.isLogarithmic = s.isLogarithmic;
        stepper.isLimited = s.isLimited;
        stepper.minSize = s.minSize;
        stepper.maxSize = s.maxSize;
        if (withDisplay) {
            Engine::SceneObject& label = world.CreateObject("Value");
            label.GetTransform().SetParent(&o.GetTransform());
            display = &label.AddComponent<Engine::Text>();
            stepper.valueElement = display;
        }
        stepper.OnValueChange.AddListener([this](float v) { heard.push_back(v); });
        return stepper;
    }
    // Needs a stepper made with a display; after Make(s, false) alone the pointer is still null.
    std::string Shown() const { return display->GetText(); }

    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    // Follows the stepper made last: a second Make in the same test redirects it, while `heard`
    // goes on collecting from both.
    Engine::Text* display = nullptr;
    std::vector<float> heard;
};

// One operation on the stepper and what follows it.
struct Op {
    // The kind selects the stepper method to call; Reset and Register take no argument, so their
    // rows put 0 there as a filler.
    enum Kind { Step, SetValue, Reset, Register } kind;
    float argument = 0.0f;  // the direction of a step, the value of SetValue
    float value;            // the stored value afterwards
    const char* shown;      // the display afterwards
};

struct StepperCase {
    const char* name;
    Settings settings;
    const char* shownAtCreation;
    std::vector<Op> ops;
    std::vector<float> heard;  // every announcement, from creation on
};

// NaN compares unequal to itself, so two NaNs are matched explicitly. Other values must be exactly
// equal, with no tolerance.
bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

class Stepper : public StepperFixture, public ::testing::WithParamInterface<StepperCase> {};

// A step changes the stored value even beyond the limits, but display and listeners follow only
// while the result is within them. With default 3, step 1 and limits 1 to 3, stepping up twice
// stores 4 and 5 while the display stays "3.0"; stepping down gives 4, still silent, then 3, which
// is announced again. The list is thus {3, 3}: creation and the return.
TEST_P(Stepper, StoresEveryStepAndAnnouncesWithinTheLimits) {
    const StepperCase& c = GetParam();
    UISliderControl& stepper = Make(c.settings);
    EXPECT_EQ(Shown(), c.shownAtCreation);
    for (size_t i = 0; i < c.ops.size(); ++i) {
        const Op& op = c.ops[i];
        switch (op.kind) {
            case Op::Step: stepper.Step(static_cast<int>(op.argument)); break;
            case Op::SetValue: stepper.SetValue(op.argument); break;
            case Op::Reset: stepper.Reset(); break;
            case Op::Register: stepper.RegisterValueChange(); break;
        }
        EXPECT_PRED2(SameFloat, stepper.Value(), op.value) << "after operation " << i;
        EXPECT_EQ(Shown(), op.shown) << "after operation " << i;
    }
    // Stops the test on a length mismatch, since the loop below indexes both lists by the same
    // counter.
    ASSERT_EQ(heard.size(), c.heard.size());
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_PRED2(SameFloat, heard[i], c.heard[i]) << "announcement " << i;
}

// Once the stored value is NaN, further steps keep it NaN, because arithmetic on NaN gives NaN.
const float nan = std::nanf("");

// Linear rows add direction times step size; logarithmic rows multiply by the step size to the
// power of the direction, so 1000 with step 10 and direction -3 becomes 1. SetValue also replaces
// the value that Reset returns to: after SetValue(5), Reset gives 5 and not the original 0. Reset
// changes the stored value alone, so the old text stays until RegisterValueChange shows and
// announces the current value.
INSTANTIATE_TEST_SUITE_P(
    Table, Stepper,
    ::testing::Values(
        StepperCase{"LinearBeyondTheLimitAndBack",
                    {3, 1, false, true, 1, 3},
                    "3.0",
                    {{Op::Step, 1, 4, "3.0"}, {Op::Step, 1, 5, "3.0"}, {Op::Step, -1, 4, "3.0"}, {Op::Step, -1, 3, "3.0"}},
                    {3, 3}},
        StepperCase{"LogarithmicUnlimited",
                    {1, 2, true},
                    "1.0",
                    {{Op::Step, 1, 2, "2.0"}, {Op::Step, 1, 4, "4.0"}, {Op::Step, -1, 2, "2.0"}},
                    {1, 2, 4, 2}},
        StepperCase{"LogarithmicWithinLimits",
                    {1, 10, true, true, 0.1f, 100},
                    "1.0",
                    {{Op::Step, 2, 100, "100.0"}, {Op::Step, 1, 1000, "100.0"}, {Op::Step, -3, 1, "1.0"},
                     {Op::Step, -1, 0.1f, "0.1"}},
                    {1, 100, 1, 0.1f}},
        StepperCase{"DirectionZeroAnnouncesAgain", {2, 1, false, true, 1, 3}, "2.0", {{Op::Step, 0, 2, "2.0"}}, {2, 2}},
        StepperCase{"DirectionZeroOutsideTheLimitsIsSilent",
                    {5, 1, false, true, 1, 3},
                    "5.0",  // creation announces whatever the limits
                    {{Op::Step, 0, 5, "5.0"}},
                    {5}},
        StepperCase{"LimitsAreInclusive",
                    {0, 0.5f, false, true, 0, 1},
                    "0.0",
                    {{Op::Step, 2, 1, "1.0"}, {Op::Step, -2, 0, "0.0"}},
                    {0, 1, 0}},
        StepperCase{"SetValueThenResetKeepsTheNewValue",
                    {0, 1},
                    "0.0",
                    {{Op::SetValue, 5, 5, "5.0"}, {Op::Reset, 0, 5, "5.0"}},
                    {0, 5}},
        StepperCase{"ResetAfterStepsKeepsTheLastDisplay",
                    {1, 0.5f},
                    "1.0",
                    {{Op::Step, 1, 1.5f, "1.5"}, {Op::Step, 1, 2, "2.0"}, {Op::Reset, 0, 1, "2.0"},
                     {Op::Register, 0, 1, "1.0"}},
                    {1, 1.5f, 2, 1}},
        StepperCase{"SetValueIgnoresTheLimits",
                    {2, 1, false, true, 1, 3},
                    "2.0",
                    {{Op::SetValue, 10, 10, "10.0"}, {Op::Step, -1, 9, "10.0"}, {Op::Reset, 0, 10, "10.0"}},
                    {2, 10}},
        StepperCase{"NotANumberCountsAsOutsideTheLimits",
                    {0, 0, true, true, -10, 10},  // 0 * 0^-1 = 0 * infinity
                    "0.0",
                    {{Op::Step, -1, nan, "0.0"}, {Op::Step, 1, nan, "0.0"}},
                    {0}},
        StepperCase{"NotANumberWithoutLimitsIsAnnounced",
                    {0, 0, true},
                    "0.0",
                    {{Op::Step, -1, nan, "NaN"}},
                    {0, nan}},
        StepperCase{"YearSteps",
                    {2024, 1},
                    "2024.0",
                    {{Op::Step, 1, 2025, "2025.0"}, {Op::Step, -3, 2022, "2022.0"}},
                    {2024, 2025, 2022}}),
    Testing::CaseName());

// Exact comparisons pin the order of rounding, so moving the arithmetic to double would fail here.
TEST_F(StepperFixture, StepsRunInSinglePrecision) {
    UISliderControl& stepper = Make({0, 0.1f});
    float expected = 0.0f;
    for (int i = 0; i < 10; ++i) {
        stepper.Step(1);
        // Adds one step at a time as the stepper does; a single 10 * 0.1f rounds once and gives
        // exactly 1.0f, a different result.
        expected += 0.1f;
    }
    EXPECT_EQ(stepper.Value(), expected);
    EXPECT_NE(stepper.Value(), 1.0f);  // ten tenths in single precision are not exactly one
    EXPECT_EQ(Shown(), "1.0");

    UISliderControl& log = Make({3, 1.1f, true});
    log.Step(3);
    // The power is taken in double and narrowed to float before the multiplication; narrowing only
    // at the end could differ in the last bit.
    EXPECT_EQ(log.Value(), 3.0f * static_cast<float>(std::pow(static_cast<double>(1.1f), 3)));
}

struct DisplayCase {
    const char* name;
    const char* culture;
    const char* format;
    const char* unit;
    float value;
    const char* shown;
};

class StepperDisplay : public StepperFixture, public ::testing::WithParamInterface<DisplayCase> {};

// Pattern and unit are assigned after creation, so it is SetValue that brings them into the
// display.
TEST_P(StepperDisplay, FormatsInTheCurrentCultureAndAppendsTheUnit) {
    const DisplayCase& c = GetParam();
    CultureInfo::SetCurrent(*CultureInfo::Find(c.culture));
    UISliderControl& stepper = Make({});
    stepper.format = c.format;
    stepper.unitString = c.unit;
    stepper.SetValue(c.value);
    EXPECT_EQ(Shown(), c.shown);
}

// -2.25 is exact in binary and so a true tie: rounding away from zero gives "-2.3", where rounding
// half to even would give "-2.2". The percent sign comes from the unit text, so 45.6 isn't
// multiplied by 100.
INSTANTIATE_TEST_SUITE_P(Table, StepperDisplay,
                         ::testing::Values(DisplayCase{"DefaultPattern", "en-GB", "0.0", "", 12.3333f, "12.3"},
                                           DisplayCase{"DecimalComma", "fi-FI", "0.0", "", 12.3333f, "12,3"},
                                           DisplayCase{"SwedishFixedPoint", "sv-SE", "F1", " x", 0.5f, "0,5 x"},
                                           DisplayCase{"WholeNumberWithUnit", "en-GB", "0", " years", 2024, "2024 years"},
                                           DisplayCase{"FixedPointPercent", "en-US", "F1", "%", 45.6f, "45.6%"},
                                           DisplayCase{"HalfRoundsAwayFromZero", "en-GB", "0.0", "", -2.25f, "-2.3"},
                                           DisplayCase{"Speed", "en-GB", "0.0", " d/s", 86400, "86400.0 d/s"}),
                         Testing::CaseName());

TEST_F(StepperFixture, CreationAnnouncesTheDefaultValueOnce) {
    UISliderControl& stepper = Make({7, 1});
    EXPECT_EQ(stepper.Value(), 7.0f);
    EXPECT_EQ(Shown(), "7.0");
    EXPECT_EQ(heard, (std::vector<float>{7}));
    // Setting a value and announcing once more notifies twice.
    stepper.SetValue(2024);
    // Announces although the value hasn't changed since SetValue: equal values in a row are not
    // merged.
    stepper.RegisterValueChange();
    EXPECT_EQ(heard, (std::vector<float>{7, 2024, 2024}));
}

TEST_F(StepperFixture, SceneBoundHandlersReceiveTheValueInBindingOrder) {
    auto& receiver = world.CreateObject("Globals").AddComponent<SpeedReceiver>();
    UISliderControl& stepper = Make({10, 10, true});
    // The dynamic binding passes on the announced value, while the plain binding below calls Ping
    // without one. Both are made after creation, so the receiver misses the first 10 and hears
    // only 10 * 10 = 100.
    ASSERT_TRUE(stepper.OnValueChange.AddDynamicBinding(receiver, "SetSimulationSpeed"));
    ASSERT_TRUE(stepper.OnValueChange.AddBinding(receiver, "Ping"));
    stepper.Step(1);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"speed 100", "ping"}));
    EXPECT_EQ(heard, (std::vector<float>{10, 100}));  // run-time listeners after the bound handlers

    // The stepper's own operations are there for the scene's buttons.
    const Engine::TypeInfo& type = Engine::TypeOf<UISliderControl>();
    // Checks the names under which the operations are registered; renaming one would break
    // whatever refers to it by that name.
    for (const char* operation : {"SetValue", "RegisterValueChange", "Step", "Reset"}) {
        EXPECT_NE(type.FindOperation(operation), nullptr) << operation;
    }
    EXPECT_NE(type.FindField("OnValueChange"), nullptr);
}

TEST_F(StepperFixture, WithoutADisplayAnnouncementsOnlyNotify) {
    UISliderControl& stepper = Make({1, 1}, false);
    stepper.Step(1);
    EXPECT_EQ(heard, (std::vector<float>{1, 2}));
    EXPECT_EQ(display, nullptr);
}

// A failed format leaves the previous text standing, so the display reads "1.0" while the value 2
// still reaches the listeners.
TEST_F(StepperFixture, ABrokenPatternIsReportedAndTheListenersStillHear) {
    UISliderControl& stepper = Make({1, 1});
    // Capture begins after creation, so the counts below cover just the one step. The error must
    // quote the pattern and name both object and component.
    Engine::LogCapture log;
    stepper.format = "Q";
    stepper.Step(1);
    EXPECT_EQ(Shown(), "1.0");
    EXPECT_EQ(heard, (std::vector<float>{1, 2}));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "\"Q\""), 1);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "TimeControl (UISliderControl)"), 1);
}

}  // namespace
