// Tour travel: what a travel request switches, resets and applies, and the glide of the rig
// to the stop's anchor; and the data-layer switch that drives a stop's feature.

#include "app/astro/AstroRootSystem.h"
#include "app/astro/AstroSatelliteSystem.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/tour/DataLayerSelection.h"
#include "app/tour/FeatureToggleText.h"
#include "app/tour/TourController.h"
#include "app/tour/TourTarget.h"
#include "app/ui/levrin/ToggleButton.h"
#include "tests/app/tour/TourFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using Engine::Vector3;
using TourTesting::FeatureSpec;
using Strings = std::vector<std::string>;

class TourTravel : public TourTesting::TourWorld {
protected:
    TourTravel() {
        Engine::SceneObject& globals = world.CreateObject("Globals");
        control = &globals.AddComponent<GlobalControl>();
        Engine::SceneObject& system = world.CreateObject("Solar System");
        root = &system.AddComponent<AstroRootSystem>();
        Engine::SceneObject& sun = world.CreateObject("Satellite (Sun)");
        // The sun node hangs under the root system's object and is also the root's
        // satelliteSystem, so the scales that a travel gives the root can be read back from the
        // node's targets.
        sun.GetTransform().SetParent(&system.GetTransform(), false);
        sunNode = &sun.AddComponent<AstroSatelliteSystem>();
        root->satelliteSystem = sunNode;
        control->rootSystem = root;
        control->simulationSpeed = 86400.0f;
        rig = &world.CreateObject("XR Rig").GetTransform();
        tour = &world.CreateObject("Tour").AddComponent<TourController>();
        tour->playerRig = rig;
        // In order: the system scale, the visual scale and the simulation speed that a travel
        // writes to the root and to GlobalControl.
        tour->tourSystemParameters = {10.0f, 1500.0f, 1.0f};
    }

    // A stop at a place, its anchor 2 units from it toward -z (seen from a rig on the -z side).
    TourTarget& StopAt(const std::string& instance, const Vector3& place, float travelTime,
                       const std::vector<FeatureSpec>& specs = {}) {
        // A place of {0, 0, 2} puts the anchor at the origin as long as its parent is unturned,
        // since the offset of -2 is local to that parent. The parent turns during a glide, so the
        // anchor's world position depends on where the rig is.
        TourTarget& stop = MakeStop(instance, specs, [&](TourTarget& target) {
            target.GetTransform().SetPosition(place);
            target.rigTransform->SetLocalPosition({0.0f, 0.0f, -2.0f});
            target.travelTime = travelTime;
        });
        return stop;
    }

    // The switches are the first children of the stop's panel, so index is the position among the
    // features that have one; the description follows them. Neither the child nor its button is
    // checked, so index must name an existing switch.
    Levrin::ToggleButton& SwitchOf(const TourTarget& stop, size_t index) {
        return *stop.featureToggleParent->GetChild(index).GetSceneObject().GetComponent<Levrin::ToggleButton>();
    }

    // Ten frames make one second, which is how the counts in the tests relate to travel times:
    // Frames(39) is 3.9 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(0.1f);
    }

    Engine::InputSystem input{world};
    GlobalControl* control = nullptr;
    AstroRootSystem* root = nullptr;
    AstroSatelliteSystem* sunNode = nullptr;
    Engine::Transform* rig = nullptr;
    TourController* tour = nullptr;
};

// With no current stop the first frame has nowhere to glide to and clears the travelling state.
// The tests that call TravelTo run at least one frame before it, so that this initial glide is
// over and what they see comes from their own request.
TEST_F(TourTravel, TheControllerStartsGlidingWithoutAStopAndItsFirstFrameEndsTheGlide) {
    EXPECT_TRUE(tour->IsTravelling());
    world.Step(0.1f);
    EXPECT_FALSE(tour->IsTravelling());
}

TEST_F(TourTravel, ATravelAppliesTheTourScalesAndSpeedThenTheStopsOverride) {
    AstroSatelliteSystem& earthNode = world.CreateObject("Satellite (Earth)").AddComponent<AstroSatelliteSystem>();
    TourTarget& earth = StopAt("AstroBody (Satellite (Earth))", {10, 0, 0}, 10.0f);
    // The stop's reference to this node is how the override reaches it: its last value, 300, must
    // end up here while the sun node keeps the tour's 1500.
    earth.tourRootSystem = &earthNode;
    earth.tourScaleOverride = {true, 20.0f, 300.0f};
    Frames(1);

    tour->TravelTo(&earth);
    EXPECT_FLOAT_EQ(root->systemScale, 10.0f);
    EXPECT_FLOAT_EQ(root->visualScale, 1500.0f);
    EXPECT_FLOAT_EQ(control->simulationSpeed, 1.0f);
    EXPECT_EQ(sunNode->TargetSystemScale(), Vector3(10.0f));
    EXPECT_EQ(sunNode->TargetChildOrbitScale(), Vector3(1500.0f));
    EXPECT_EQ(earthNode.TargetChildOrbitScale(), Vector3(300.0f));  // the override comes last
    EXPECT_FLOAT_EQ(tour->travelTime, 10.0f);
    EXPECT_TRUE(tour->IsTravelling());
    EXPECT_EQ(tour->CurrentTarget(), &earth);
}

TEST_F(TourTravel, SelectingTheCurrentStopAgainChangesNothing) {
    TourTarget& earth = StopAt("AstroBody (Satellite (Earth))", {10, 0, 0}, 10.0f,
                               {{"Iono", true, "i.name", TourActivateState::Activate}});
    Frames(1);
    tour->TravelTo(&earth);
    // 40 s for a 10 s travel: the glide ends by distance, not by time, so it can need longer than
    // the travel time.
    Frames(400);
    ASSERT_FALSE(tour->IsTravelling());
    record.Take();
    SwitchOf(earth, 0).Click();  // on
    // A real travel would write 10 and 1 here and click the switch off, so 50, 7 and a switch
    // still on show that the request changed nothing.
    root->SetSystemScale(50.0f);
    control->simulationSpeed = 7.0f;

    tour->TravelTo(&earth);
    tour->TravelTo(nullptr);  // a request without a stop while one is current: ignored as well
    EXPECT_TRUE(SwitchOf(earth, 0).IsOn());
    EXPECT_FLOAT_EQ(root->systemScale, 50.0f);
    EXPECT_FLOAT_EQ(control->simulationSpeed, 7.0f);
    EXPECT_FALSE(tour->IsTravelling());
    EXPECT_EQ(record.Take(), (Strings{"AstroBody (Satellite (Earth)).Iono enable"}));  // the click's alone
}

TEST_F(TourTravel, TheFirstTravelDeactivatesNoStopAndLaterOnesThePreviousWithTheNewTravelTime) {
    // F has no switch. It is enabled as soon as the travel to Earth begins but wakes at the
    // travel's end; on leaving it is disabled at once and sleeps when the next travel time is
    // over.
    TourTarget& earth = StopAt("Earth", {10, 0, 0}, 10.0f,
                               {{"F", false, "", TourActivateState::Activate, TourActivateState::Deactivate,
                                 TravellingAwakeAt::End}});
    TourTarget& mars = StopAt("Mars", {15, 0, 0}, 4.0f);
    Frames(2);
    record.Take();

    tour->TravelTo(&earth);
    EXPECT_EQ(record.Take(), (Strings{"Earth.F enable"}));
    Frames(100);  // 10 s: the wake
    EXPECT_EQ(record.Take(), (Strings{"Earth.F wake"}));

    tour->TravelTo(&mars);
    EXPECT_EQ(record.Take(), (Strings{"Earth.F disable"}));
    // 39 frames are 3.9 s, one frame short, so the sleep must still be pending.
    Frames(39);
    EXPECT_TRUE(record.Take().empty());
    Frames(1);  // 4 s, Mars's travel time, not Earth's 10 s
    EXPECT_EQ(record.Take(), (Strings{"Earth.F sleep"}));
}

// The reset covers the destination's own panel too, not just the stop that is left. It also
// unlocks B, which is off: B gets no click, because a click would turn it on, and so no disable
// for it appears in the record.
TEST_F(TourTravel, EverySwitchThatIsOnIsClickedOffAndALockedOneUnlockedFirst) {
    TourTarget& earth = StopAt("AstroBody (Satellite (Earth))", {10, 0, 0}, 10.0f,
                               {{"A", true, "a.name"}, {"B", true, "b.name"}, {"C", true, "c.name"}});
    TourTarget& jupiter = StopAt("AstroBody (Satellite (Jupiter))", {50, 0, 0}, 10.0f, {{"J", true, "j.name"}});
    Frames(1);
    SwitchOf(earth, 0).Click();
    SwitchOf(earth, 2).Click();
    SwitchOf(earth, 2).SetInteraction(false);  // locked while on
    SwitchOf(jupiter, 0).Click();              // another body's panel
    SwitchOf(earth, 1).SetInteraction(false);  // locked while off
    record.Take();

    tour->TravelTo(&jupiter);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(SwitchOf(earth, i).IsOn()) << i;
        EXPECT_TRUE(SwitchOf(earth, i).IsClickable) << i;
    }
    EXPECT_FALSE(SwitchOf(jupiter, 0).IsOn());
    // Their handlers ran: each feature switched off, in the order of the switch list.
    EXPECT_EQ(record.Take(), (Strings{"AstroBody (Satellite (Earth)).A disable", "AstroBody (Satellite (Earth)).C disable",
                                      "AstroBody (Satellite (Jupiter)).J disable"}));
}

TEST_F(TourTravel, SwitchesOfInactiveObjectsAreNotTouched) {
    TourTarget& earth = StopAt("AstroBody (Satellite (Earth))", {10, 0, 0}, 10.0f, {{"A", true, "a.name"}});
    TourTarget& mars = StopAt("AstroBody (Satellite (Mars))", {15, 0, 0}, 10.0f);
    Frames(1);
    SwitchOf(earth, 0).Click();
    // The panel is switched off after the click, so its switch is on but out of the travel's
    // reach. SwitchOf still finds it, as it goes through the transforms.
    earth.featureToggleParent->GetSceneObject().SetActive(false);
    tour->TravelTo(&mars);
    EXPECT_TRUE(SwitchOf(earth, 0).IsOn());
}

// ---------------------------------------------------------------- the glide

struct SmoothCase {
    std::string name;
    float elapsed;  // seconds of a 10 s travel
    float smoothTime;
};

class GlideSmoothTime : public ::testing::TestWithParam<SmoothCase> {};

TEST_P(GlideSmoothTime, FollowsTheRemainingTravelTimeDownToOneSecond) {
    EXPECT_FLOAT_EQ(TourController::SmoothTime(10.0f - GetParam().elapsed), GetParam().smoothTime);
}

// The result is the larger of the remaining time and 1: after 5 s it is 5, after 9 s exactly 1,
// and after 12 s the remaining -2 is raised to 1. The floor keeps the smooth time positive once
// the travel time is used up.
INSTANTIATE_TEST_SUITE_P(Table, GlideSmoothTime,
                         ::testing::Values(SmoothCase{"AtTheStart", 0.0f, 10.0f}, SmoothCase{"AfterFive", 5.0f, 5.0f},
                                           SmoothCase{"AfterNine", 9.0f, 1.0f}, SmoothCase{"AfterTwelve", 12.0f, 1.0f}),
                         Testing::CaseName());

TEST_F(TourTravel, TheGlideTakesTheSmoothTimeOfTheRemainingTravelTimeEachFrame) {
    TourTarget& earth = StopAt("Earth", {0, 0, 20}, 10.0f);
    Frames(1);
    tour->TravelTo(&earth);
    // One frame of the controller's glide against the platform's smoothing with the smooth
    // time that the remaining travel time gives, at the start, after 5 s and after 9 s.
    for (const float at : {0.0f, 5.0f, 9.0f}) {
        while (10.0f - tour->RemainingTravelTime() < at - 1e-4f) world.Step(0.1f);
        SCOPED_TRACE(at);
        // A copy, taken before the step: SmoothDamp changes the velocity it is given, and the step
        // changes the controller's own.
        Vector3 velocity = tour->MovementSpeed();
        // The anchor can be read before the step because rig and stop both lie on the z axis:
        // facing the stop leaves the anchor's parent unturned and the anchor at z = 18. The smooth
        // times are 10, 5 and 1.
        const Vector3 expected = Engine::Mathf::SmoothDamp(rig->Position(), earth.rigTransform->Position(), velocity,
                                                           std::max(10.0f - at, 1.0f), INFINITY, 0.1f);
        world.Step(0.1f);
        EXPECT_NEAR(glm::distance(rig->Position(), expected), 0.0f, 1e-4f);
    }
}

TEST_F(TourTravel, TheGlideEndsBelowOneHundredthAndTheRigIsNotSnapped) {
    TourTarget& earth = StopAt("Earth", {0, 0, 20}, 2.0f);
    Frames(1);
    tour->TravelTo(&earth);
    int frames = 0;
    float lastDistance = 1e9f;
    // The limit of 10000 frames, or 1000 s, stops the loop if the glide does not end; the
    // assertion after it then fails.
    while (tour->IsTravelling() && frames < 10000) {
        // Measured before the step, so after the loop it holds the distance from which the final
        // frame started.
        lastDistance = glm::distance(rig->Position(), earth.rigTransform->Position());
        world.Step(0.1f);
        ++frames;
    }
    ASSERT_FALSE(tour->IsTravelling());
    const float distance = glm::distance(rig->Position(), earth.rigTransform->Position());
    EXPECT_LT(distance, 0.01f);
    EXPECT_GT(distance, 0.0f);        // left where the smoothing put it
    EXPECT_GE(lastDistance, 0.01f);  // the frame before was not yet within
    EXPECT_LT(tour->RemainingTravelTime(), 0.0f);  // the glide outlasted the travel time: not clamped
}

struct ArrivalCase {
    std::string name;
    float gap;  // the rig's distance from the anchor, along the line of approach
    bool endsTheGlide;
};

class GlideArrival : public TourTravel, public ::testing::WithParamInterface<ArrivalCase> {};

// A frame of no time moves nothing, so the distance measured after the move is the gap.
TEST_P(GlideArrival, EndsOnlyBelowOneHundredth) {
    TourTarget& earth = StopAt("Earth", {0, 0, 2}, 10.0f);  // the anchor at the origin
    Frames(1);
    // The rig goes on the z axis, on the far side of the anchor from the stop, so the anchor's
    // parent stays unturned and the anchor stays at the origin. The gap is then a single
    // coordinate, which lets the distance be compared exactly.
    rig->SetPosition({0.0f, 0.0f, -GetParam().gap});
    tour->TravelTo(&earth);
    world.Step(0.0f);
    ASSERT_EQ(earth.rigTransform->Position(), Vector3(0.0f));
    EXPECT_EQ(glm::distance(rig->Position(), Vector3(0.0f)), GetParam().gap);
    EXPECT_EQ(tour->IsTravelling(), !GetParam().endsTheGlide);
}

// The limit is strict: a distance equal to 0.01f keeps the glide going, 0.0099f ends it.
INSTANTIATE_TEST_SUITE_P(Table, GlideArrival,
                         ::testing::Values(ArrivalCase{"ExactlyOneHundredth", 0.01f, false},
                                           ArrivalCase{"JustBelow", 0.0099f, true},
                                           ArrivalCase{"AtTheAnchor", 0.0f, true},
                                           ArrivalCase{"Farther", 0.5f, false}),
                         Testing::CaseName());

TEST_F(TourTravel, TheAnchorsParentFacesTheBodyFromTheRigWhileGliding) {
    TourTarget& earth = StopAt("Earth", {0, 0, 0}, 10.0f);
    // The 5 units of height must not tip the parent. From (10, 5, 0) to the body the level
    // direction is (-1, 0, 0), and the local offset of -2 along it puts the anchor at x = 2.
    rig->SetPosition({10.0f, 5.0f, 0.0f});  // east of the body and above it
    Frames(1);
    tour->TravelTo(&earth);
    world.Step(0.1f);
    const Engine::Transform& pivot = *earth.rigTransform->Parent();
    // Facing west, level: the anchor 2 units back along that line is on the rig's side.
    EXPECT_NEAR(pivot.Forward().x, -1.0f, 1e-4f);
    EXPECT_NEAR(pivot.Forward().y, 0.0f, 1e-5f);
    EXPECT_NEAR(earth.rigTransform->Position().x, 2.0f, 1e-4f);
}

TEST_F(TourTravel, TwoTravelsInQuickSuccessionCarryTheVelocityOver) {
    TourTarget& earth = StopAt("Earth", {0, 0, 20}, 10.0f);
    TourTarget& mars = StopAt("Mars", {20, 0, 20}, 10.0f);
    Frames(1);
    tour->TravelTo(&earth);
    Frames(20);
    const Vector3 velocity = tour->MovementSpeed();
    ASSERT_GT(glm::length(velocity), 0.0f);
    const Vector3 before = rig->Position();
    tour->TravelTo(&mars);
    EXPECT_TRUE(tour->IsTravelling());
    EXPECT_EQ(tour->MovementSpeed(), velocity);
    world.Step(0.1f);
    // The first frame toward Mars goes on from where the rig was, with the velocity it had.
    Vector3 expectedVelocity = velocity;
    // The smooth time is Mars's full 10 s, not the 8 s left of the first travel. Mars's anchor is
    // read after the step, because the glide turns its parent to face Mars from the rig, which
    // here stands off to one side.
    const Vector3 expected = Engine::Mathf::SmoothDamp(before, mars.rigTransform->Position(), expectedVelocity, 10.0f,
                                                       INFINITY, 0.1f);
    EXPECT_NEAR(glm::distance(rig->Position(), expected), 0.0f, 1e-3f);
}

TEST_F(TourTravel, AStopWithoutARigAnchorEndsTheGlideAtOnceWithAWarningNamingTheStop) {
    TourTarget& earth = StopAt("AstroBody (Satellite (Earth))", {0, 0, 20}, 10.0f);
    earth.rigTransform = {};
    Frames(1);
    const Vector3 before = rig->Position();
    tour->TravelTo(&earth);
    // TravelTo accepts a stop without an anchor; it is the next frame that finds none, warns and
    // ends the glide.
    EXPECT_TRUE(tour->IsTravelling());
    world.Step(0.1f);
    EXPECT_FALSE(tour->IsTravelling());
    EXPECT_EQ(rig->Position(), before);
    EXPECT_EQ(log.Count(LogType::Warning,
                        "Tour stop AstroBody (Satellite (Earth)) has no rig anchor; the travel ends where the rig stands"),
              1);
}

TEST_F(TourTravel, AMissingRigEndsTheGlideSilently) {
    TourTarget& earth = StopAt("Earth", {0, 0, 20}, 10.0f);
    Frames(1);
    tour->TravelTo(&earth);
    // Cleared after the request, so the rig goes missing during the glide. The frame ends it as
    // with a missing anchor, but writes no warning.
    tour->playerRig = {};
    world.Step(0.1f);
    EXPECT_FALSE(tour->IsTravelling());
    EXPECT_EQ(log.CountContaining(LogType::Warning, "Tour stop"), 0);
}

// ---------------------------------------------------------------- the data-layer switch

class DataLayer : public TourTravel {};

TEST_F(DataLayer, OnShowsTheDescriptionAndEnablesTheFeatureOffDisablesItAndKeepsTheText) {
    // The feature is given the .name key alone, yet the description shows the text under the
    // matching .text key.
    MakeLanguages({{"tour.earth.iono.name", "Ionosphere"}, {"tour.earth.iono.text", "Charged layer"}});
    TourTarget& earth = StopAt("AstroBody (Satellite (Earth))", {0, 0, 20}, 10.0f,
                               {{"Iono", true, "tour.earth.iono.name"}});
    Frames(1);
    record.Take();
    const Engine::Text& description =
        *earth.featureToggleParent->GetChild(1).GetSceneObject().GetComponent<Engine::Text>();

    SwitchOf(earth, 0).Click();
    EXPECT_EQ(record.Take(), (Strings{"AstroBody (Satellite (Earth)).Iono enable"}));
    EXPECT_EQ(description.GetText(), "Charged layer");

    // The description follows a change of language.
    world.FindObjectOfType<LanguageManager>()->ChangeLanguage("finnish");
    EXPECT_EQ(description.GetText(), "FI Charged layer");

    // Off: the feature's disable; the switch itself empties the "Content" texts, the handler
    // never writes the description.
    auto* handler = earth.featureToggleParent->GetChild(0).GetSceneObject().GetComponent<DataLayerSelection>();
    handler->entry = "tour.earth.other.text";
    SwitchOf(earth, 0).Click();
    EXPECT_EQ(record.Take(), (Strings{"AstroBody (Satellite (Earth)).Iono disable"}));
    EXPECT_EQ(description.GetText(), "");
}

struct ScaleCase {
    std::string name;
    bool overrideEnabled;
    bool featureOverrides;
    float onScale;   // the stop's subtree child-orbit target after the switch turns on
    float offScale;  // after it turns off again
};

class DataLayerScale : public DataLayer, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DataLayerScale, FactorThreeOnAnOverrideOfTwo) {
    const ScaleCase& c = GetParam();
    AstroSatelliteSystem& node = world.CreateObject("Satellite (Earth)").AddComponent<AstroSatelliteSystem>();
    TourTarget& earth = StopAt("AstroBody (Satellite (Earth))", {0, 0, 20}, 10.0f,
                               {{"Big", true, "b.name", TourActivateState::KeepCurrent, TourActivateState::KeepCurrent,
                                 TravellingAwakeAt::Start, c.featureOverrides, 3.0f}});
    earth.tourRootSystem = &node;
    earth.tourScaleOverride = {c.overrideEnabled, 10.0f, 2.0f};
    Frames(1);
    node.SetVisualScale(5.0f, true, 1.0f);  // some other scale before

    SwitchOf(earth, 0).Click();
    EXPECT_FLOAT_EQ(node.TargetChildOrbitScale().x, c.onScale);
    SwitchOf(earth, 0).Click();
    EXPECT_FLOAT_EQ(node.TargetChildOrbitScale().x, c.offScale);
}

// Enabled: on gives 3 x 2 = 6, off goes back to 1 x 2 = 2. With the stop's override disabled
// neither click writes, so the 5 set before stays. When the feature has no factor of its own, on
// leaves 5 but off still writes 2.
INSTANTIATE_TEST_SUITE_P(Table, DataLayerScale,
                         ::testing::Values(ScaleCase{"OverrideEnabled", true, true, 6.0f, 2.0f},
                                           ScaleCase{"OverrideDisabled", false, true, 5.0f, 5.0f},
                                           ScaleCase{"FeatureWithoutOverride", true, false, 5.0f, 2.0f}),
                         Testing::CaseName());

TEST_F(DataLayer, WithoutAFeatureOffStillPutsTheOverrideBackAndDoesNothingElse) {
    AstroSatelliteSystem& node = world.CreateObject("Satellite (Earth)").AddComponent<AstroSatelliteSystem>();
    TourTarget& earth = StopAt("AstroBody (Satellite (Earth))", {0, 0, 20}, 10.0f, {{"Big", true, "b.name"}});
    earth.tourRootSystem = &node;
    earth.tourScaleOverride = {true, 10.0f, 2.0f};
    Frames(1);
    auto* handler = earth.featureToggleParent->GetChild(0).GetSceneObject().GetComponent<DataLayerSelection>();
    handler->feature = {};
    node.SetVisualScale(5.0f, true, 1.0f);
    record.Take();
    SwitchOf(earth, 0).Click();  // on: nothing
    EXPECT_FLOAT_EQ(node.TargetChildOrbitScale().x, 5.0f);
    SwitchOf(earth, 0).Click();  // off: the override at factor 1
    EXPECT_FLOAT_EQ(node.TargetChildOrbitScale().x, 2.0f);
    EXPECT_TRUE(record.Take().empty());
}

TEST_F(DataLayer, BeforeTheFirstFrameTheSwitchTurnsOffSilently) {
    TourTarget& earth = StopAt("AstroBody (Satellite (Earth))", {0, 0, 20}, 10.0f, {{"A", true, "a.name"}});
    // Written to the field instead of clicked, so the switch enters its first frame already on
    // without a click having run its handler.
    SwitchOf(earth, 0).isOn = true;
    Frames(1);
    EXPECT_FALSE(SwitchOf(earth, 0).IsOn());
    // The record may hold other lines; a disable does not contain the word looked for.
    for (const std::string& line : record.Take()) EXPECT_EQ(line.find("enable"), std::string::npos) << line;
}

// The command goes through the switch instead of calling the feature directly, so the switch's
// state and the feature stay in step.
TEST_F(DataLayer, TheEditorCommandClicksTheSwitch) {
    TourTarget& earth = StopAt("AstroBody (Satellite (Earth))", {0, 0, 20}, 10.0f, {{"A", true, "a.name"}});
    Frames(1);
    record.Take();
    earth.featureToggleParent->GetChild(0).GetSceneObject().GetComponent<DataLayerSelection>()->ToggleOnOff();
    EXPECT_TRUE(SwitchOf(earth, 0).IsOn());
    EXPECT_EQ(record.Take(), (Strings{"AstroBody (Satellite (Earth)).A enable"}));
}

}  // namespace
