// The autotour's feature steps: one switch of a body panel on and the rest off, the texts
// refreshed, and the rig turned toward the feature's focus object.

#include "app/language/LanguageManager.h"
#include "app/tour/EnableFeatureTour.h"
#include "app/ui/SwitchList.h"
#include "app/ui/levrin/ToggleButton.h"
#include "tests/app/tour/AutotourFixture.h"
#include "tests/support/CaseName.h"

#include "engine/core/Rotation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::LogType;
using Engine::Vector3;
using TourTesting::FeatureSpec;
using TourTesting::Instance;
using Strings = std::vector<std::string>;

// Each test builds body panels in a world, puts an EnableFeatureTour step into it and reads back
// the switches, the recorded feature notifications, the count of language announcements and the
// rig's heading. The order is fixed: panels and focus objects first, one world step, then the
// feature step, whose activation sets the switches before its helper returns. The rig's turn takes
// frames, so tests of the heading run the world afterwards. Joining the language event in the
// constructor needs the matching leave in the destructor, because the static event outlives the
// fixture the callback captures.
class FeatureStep : public TourTesting::AutotourWorld {
protected:
    FeatureStep() { LanguageManager::OnLanguageChanged.Join(this, [this] { ++announcements; }); }
    ~FeatureStep() override { LanguageManager::OnLanguageChanged.Leave(this); }

    // A body whose panel has `count` switches; their features record what they are told.
    TourTarget& Panel(const std::string& body, int count, const Vector3& place = {}) {
        std::vector<FeatureSpec> specs;
        for (int i = 1; i <= count; ++i) specs.push_back({"F" + std::to_string(i), true, "a.name"});
        Body(body, place, specs);
        return StopOf(body);
    }
    // Numbers count from 1, as featureNum does, so number 2 reads child 1. Zero would wrap around,
    // being unsigned.
    Levrin::ToggleButton& SwitchOf(const TourTarget& stop, size_t number) {
        return *stop.featureToggleParent->GetChild(number - 1).GetSceneObject().GetComponent<Levrin::ToggleButton>();
    }
    // A step object with the feature step, active at once.
    EnableFeatureTour& Step(const std::string& body, int featureNum, const std::string& name = "Step") {
        // Holds the creation steps back until the function returns, so the activation already sees
        // the target name, number and rig set below.
        Engine::World::DeferredCreation creating(world);
        Engine::SceneObject& object = world.CreateObject(name);
        EnableFeatureTour& step = object.AddComponent<EnableFeatureTour>();
        step.targetName = Instance(body);
        step.featureNum = featureNum;
        step.playerRig = rig;
        return step;
    }
    // A focus object of the given name at a place.
    Engine::SceneObject& FocusAt(const std::string& name, const Vector3& place) {
        Engine::SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(place);
        return object;
    }
    // Turns the local forward axis, +Z, into world space; its dot product with a wanted direction
    // nears 1 as the two line up.
    Vector3 RigForward() const { return rig->Rotation() * Vector3(0, 0, 1); }

    int announcements = 0;
};

TEST_F(FeatureStep, FeatureTwoOfThreeEndsOnAndTheOthersOffAllUnlocked) {
    TourTarget& earth = Panel("Earth", 3);
    world.Step(0.1f);
    SwitchOf(earth, 1).Click();
    SwitchOf(earth, 3).Click();
    // Switch 1 is on and locked, switch 2 off and locked, switch 3 on and free, so one step meets
    // three different starting states.
    SwitchOf(earth, 1).SetInteraction(false);  // locked while on: unlocked first, then clicked off
    SwitchOf(earth, 2).SetInteraction(false);
    // Drops the notifications of the setup clicks, so that only what the step causes is compared
    // below.
    record.Take();
    announcements = 0;

    Step("Earth", 2);
    EXPECT_FALSE(SwitchOf(earth, 1).IsOn());
    EXPECT_TRUE(SwitchOf(earth, 2).IsOn());
    EXPECT_FALSE(SwitchOf(earth, 3).IsOn());
    for (size_t n = 1; n <= 3; ++n) EXPECT_TRUE(SwitchOf(earth, n).IsClickable) << n;
    const std::string who = Instance("Earth");
    EXPECT_EQ(record.Take(), (Strings{who + ".F1 disable", who + ".F2 enable", who + ".F3 disable"}));
    // One refresh for the whole step, although three switches changed.
    EXPECT_EQ(announcements, 1);  // a switch is on: the language applied again
}

TEST_F(FeatureStep, FeatureZeroSwitchesAllOffAndRefreshesTheTextsOnlyWhenAnotherSwitchIsOn) {
    TourTarget& earth = Panel("Earth", 3);
    TourTarget& mars = Panel("Mars", 1);
    world.Step(0.1f);
    SwitchOf(earth, 2).Click();
    announcements = 0;

    Step("Earth", 0, "Earth");
    for (size_t n = 1; n <= 3; ++n) EXPECT_FALSE(SwitchOf(earth, n).IsOn()) << n;
    // With no switch left on in either panel, the step announces nothing.
    EXPECT_EQ(announcements, 0);

    SwitchOf(mars, 1).Click();  // another panel's switch, untouched by the step
    LanguageManager::Instance()->ChangeLanguage("finnish");
    // Cleared after the setup, so the one announcement expected below is the step's own.
    announcements = 0;
    Step("Earth", 0, "Earth again");
    EXPECT_TRUE(SwitchOf(mars, 1).IsOn());
    EXPECT_EQ(announcements, 1);
    // The refresh applies the language in use again; it does not go back to english.
    EXPECT_EQ(LanguageManager::currentLanguage, "finnish");
}

struct FocusCase {
    std::string name;
    std::string body;
    int featureNum;
    std::string focus;  // empty: the focus table has no row
};

class FocusRows : public FeatureStep, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusRows, TheRigTurnsTowardTheRowsFocusOrKeepsItsPreviousOne) {
    const FocusCase& c = GetParam();
    Panel(c.body, 3);
    // The previous focus and the row's focus lie on opposite sides along x, so turning to the
    // wrong one gives a dot product near -1.
    FocusAt("Previous", {-10, 0, 0});
    if (!c.focus.empty()) FocusAt(c.focus, {10, 0, 0});
    world.Step(0.1f);
    EnableFeatureTour& step = Step(c.body, c.featureNum);
    Engine::SceneObject* previous = world.Find("Previous");
    // The step is switched off and on again so that the second activation starts from the state
    // planted in between.
    step.GetSceneObject().SetActive(false);
    step.feature = previous;  // what an earlier activation had picked
    // Without a row the activation leaves this flag and the focus as they were, so it must be set
    // here for the rig to turn at all.
    step.travelling = true;
    step.GetSceneObject().SetActive(true);
    // About 300 frames, each closing a tenth of the remaining angle, leave practically nothing of
    // the turn.
    Run(30.0f, 0.1f);
    const Vector3 expected = c.focus.empty() ? Vector3(-1, 0, 0) : Vector3(1, 0, 0);
    EXPECT_GT(glm::dot(RigForward(), expected), 0.999f);
    EXPECT_EQ(step.feature.Get(), c.focus.empty() ? previous : world.Find(c.focus));
    EXPECT_TRUE(step.IsTravelling());
}

// TopSpot 3 has no row of its own number and falls to the any-other row, while 0 has one.
// TopSpotJupiter shows that the body name must match whole, not just at its start.
INSTANTIATE_TEST_SUITE_P(Table, FocusRows,
                         ::testing::Values(FocusCase{"TopSpotThree", "TopSpot", 3, "HiddenDataLayerWindowTopSpot"},
                                           FocusCase{"TopSpotZero", "TopSpot", 0, "TourInfoWindowTopSpot"},
                                           FocusCase{"EarthOne", "Earth", 1, "Kirra4"},
                                           FocusCase{"EarthTwo", "Earth", 2, ""},
                                           FocusCase{"TopSpotJupiter", "TopSpotJupiter", 0, ""}),
                         Testing::CaseName());

TEST_F(FeatureStep, TheFocusTableHasOneRowPerPairAndTopSpotAnyOtherNumber) {
    const auto table = EnableFeatureTour::FocusTable();
    EXPECT_EQ(table.size(), 27u);
    std::set<std::pair<std::string, int>> pairs;
    for (const auto& row : table) {
        // A row for any other number has no number of its own to compare, so it stays out of the
        // duplicate check.
        if (row.anyOtherNumber) continue;
        // The second member of the insert result is false when the pair is already in the set.
        EXPECT_TRUE(pairs.insert({std::string(row.targetName), row.featureNum}).second) << row.targetName;
    }
    for (int n : {1, 2, 3, 7, -1}) {
        EXPECT_EQ(EnableFeatureTour::FindFocus(Instance("TopSpot"), n)->focusName, "HiddenDataLayerWindowTopSpot") << n;
    }
    EXPECT_EQ(EnableFeatureTour::FindFocus(Instance("Neptune"), 1)->focusName, "Voyager2");
    EXPECT_EQ(EnableFeatureTour::FindFocus(Instance("Sun"), 2), nullptr);
}

TEST_F(FeatureStep, TheRigKeepsTurningTowardAMovingFocusWhileTheStepIsActive) {
    Panel("Sun", 1);
    Engine::SceneObject& craft = FocusAt("SolarOrbiter", {0, 0, 10});
    world.Step(0.1f);
    EnableFeatureTour& step = Step("Sun", 1);
    Run(20.0f, 0.1f);
    EXPECT_GT(glm::dot(RigForward(), Vector3(0, 0, 1)), 0.999f);
    // The focus moves on; the rig follows it, also while the rig moves.
    for (int frame = 0; frame < 300; ++frame) {
        // Over 300 frames the craft moves 30 along x and the rig 3 along z. The turn trails a
        // moving target, hence the looser bound of 0.99 below.
        craft.GetTransform().SetPosition(craft.GetTransform().Position() + Vector3(0.1f, 0, 0));
        rig->SetPosition(rig->Position() + Vector3(0, 0, 0.01f));
        world.Step(0.1f);
    }
    const Vector3 toCraft = glm::normalize(craft.GetTransform().Position() - rig->Position());
    EXPECT_GT(glm::dot(RigForward(), toCraft), 0.99f);
    // Each frame turns a fraction rotation speed x delta time of the remaining turn.
    const Engine::Quaternion before = rig->Rotation();
    craft.GetTransform().SetPosition(rig->Position() + Vector3(-10, 0, 0));
    world.Step(0.1f);
    const Engine::Quaternion target = Engine::Rotation::LookRotation(Vector3(-10, 0, 0));
    const Engine::Quaternion expected = Engine::Rotation::Slerp(before, target, 0.1f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_GT(std::abs(glm::dot(rig->Rotation(), expected)), 0.99999f);
    // Deactivated, the step stops turning; StopTravelling stops it too.
    step.GetSceneObject().SetActive(false);
    const Engine::Quaternion resting = rig->Rotation();
    Run(5.0f, 0.1f);
    EXPECT_EQ(rig->Rotation(), resting);
    step.GetSceneObject().SetActive(true);
    // Called before a frame runs, so the reactivated step has had no chance to turn the rig away
    // from its resting rotation.
    step.StopTravelling();
    Run(5.0f, 0.1f);
    EXPECT_EQ(rig->Rotation(), resting);
    EXPECT_FALSE(step.IsTravelling());
}

TEST_F(FeatureStep, AMissingGlobalsFocusObjectOrRigIsNamedAndTheSwitchesAreSetAllTheSame) {
    TourTarget& sun = Panel("Sun", 2);
    world.Step(0.1f);
    // An inactive object is not found, which stands for a missing one. Switch 1 ends on, so the
    // step does want a refresh and reaches this warning.
    world.Find("Globals")->SetActive(false);
    EnableFeatureTour& step = Step("Sun", 1);  // no "SolarOrbiter" in this world
    EXPECT_TRUE(SwitchOf(sun, 1).IsOn());
    EXPECT_FALSE(step.IsTravelling());
    EXPECT_EQ(log.Count(LogType::Warning, "EnableFeatureTour on Step: no active object 'Globals' with a "
                                          "LanguageManager; the texts are not refreshed"),
              1);
    EXPECT_EQ(log.Count(LogType::Warning, "EnableFeatureTour on Step: no active object named 'SolarOrbiter'; the rig "
                                          "keeps its focus"),
              1);

    FocusAt("SolarOrbiter", {5, 0, 0});
    // The rig is checked on activation, so the step has to go through another one after the field
    // is emptied.
    step.GetSceneObject().SetActive(false);
    step.playerRig = {};
    step.GetSceneObject().SetActive(true);
    EXPECT_EQ(log.Count(LogType::Warning, "EnableFeatureTour on Step: no player rig is set; the rig does not turn"), 1);
    Run(1.0f, 0.1f);  // nothing to turn, nothing breaks
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

}  // namespace
