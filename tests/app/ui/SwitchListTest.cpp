/*
 * Checks how switches are collected, matched to a body and operated in bulk. A list is a snapshot
 * of the switches on active objects, taken in hierarchy order; ForEach walks it and passes over
 * entries that have been destroyed since. The step functions combine a click with locking or
 * unlocking, and the order of the two decides the result. The tests build small hierarchies with
 * MakeSwitch and mostly compare the names visited. The tag query at the end is separate from the
 * lists.
 */
#include "app/ui/SwitchList.h"

#include "tests/app/ui/SwitchFixture.h"
#include "tests/support/CaseName.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Levrin::ToggleButton;

class Switches : public ::testing::Test {
protected:
    ToggleButton& Make(const std::string& name, Engine::SceneObject* parent = nullptr, bool on = false) {
        // The starting state is set in the settings callback, before the creation steps, so no
        // click is needed to make a switch start on.
        return Testing::MakeSwitch(world, name, blend, {}, parent, [on](ToggleButton& t) { t.isOn = on; });
    }
    Engine::SceneObject& Body(const std::string& body) {
        // The helper turns "Earth" into the root name "AstroBody (Satellite (Earth))", which the
        // lookups by body compare with.
        return world.CreateObject(SwitchList::BodyInstanceName(body));
    }
    static std::vector<std::string> Names(const std::vector<SwitchList::Entry>& list) {
        std::vector<std::string> names;
        SwitchList::ForEach(list, [&](ToggleButton& t) { names.push_back(t.GetSceneObject().Name()); });
        return names;
    }

    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    std::shared_ptr<Engine::Material> blend = Testing::BlendTemplate();
};

TEST_F(Switches, TheListIsPreOrderOverTheRootsInCreationOrder) {
    Engine::SceneObject& earth = Body("Earth");
    Engine::SceneObject& jupiter = Body("Jupiter");
    Engine::SceneObject& panel = world.CreateObject("Panel");
    // The panel was created as the third root, but once under Earth it counts as Earth's first
    // child. Its switch E2 therefore comes ahead of E1.
    panel.GetTransform().SetParent(&earth.GetTransform(), false);
    Make("J1", &jupiter);
    Make("E2", &panel);
    Make("E1", &earth);  // a later child of the Earth root: after the panel's subtree
    Make("Loose");
    ToggleButton& disabled = Make("Disabled", &jupiter);
    disabled.SetEnabled(false);  // the component's flag does not count
    ToggleButton& hidden = Make("Hidden", &jupiter);
    // Unlike the disabled component above, an inactive object takes its switch off the list.
    hidden.GetSceneObject().SetActive(false);

    // J1 was made first but comes third, because Earth's whole subtree is walked before Jupiter's.
    // Loose is a root made after both bodies, so it ends the list.
    const std::vector<std::string> expected{"E2", "E1", "J1", "Disabled", "Loose"};
    EXPECT_EQ(Names(SwitchList::All()), expected);
    EXPECT_EQ(Names(SwitchList::All()), expected);  // the same on every call
    EXPECT_EQ(Names(SwitchList::BodyPanel("AstroBody (Satellite (Earth))")), (std::vector<std::string>{"E2", "E1"}));
    EXPECT_EQ(Names(SwitchList::BodyPanel(SwitchList::BodyInstanceName("Jupiter"))),
              (std::vector<std::string>{"J1", "Disabled"}));
    // A body without a root in the scene gives an empty list, not an error.
    EXPECT_TRUE(Names(SwitchList::BodyPanel("AstroBody (Satellite (Mars))")).empty());
}

TEST_F(Switches, ASwitchBelongsToTheBodyAtTheRootOfItsHierarchy) {
    Engine::SceneObject& earth = Body("Earth");
    Engine::SceneObject& deep = world.CreateObject("Deep");
    deep.GetTransform().SetParent(&earth.GetTransform(), false);
    ToggleButton& nested = Make("Nested", &deep);
    // The name contains the body's full name but is not equal to it, which shows that the whole
    // root name is compared and not a part of it.
    ToggleButton& loose = Make("AstroBody (Satellite (Earth)) copy");
    EXPECT_TRUE(SwitchList::BelongsTo(nested, "AstroBody (Satellite (Earth))"));
    // The direct parent does not count, only the topmost object.
    EXPECT_FALSE(SwitchList::BelongsTo(nested, "Deep"));
    EXPECT_FALSE(SwitchList::BelongsTo(loose, "AstroBody (Satellite (Earth))"));
}

struct StepCase {
    std::string name;
    bool unlockFirst;  // unlock and switch off (true) or switch off and lock (false)
    bool on;
    bool locked;
    bool endsOn;
    bool endsLocked;
    // The handler runs for a click that takes effect, so 0 means that the click was ignored or
    // never made.
    int handlerRuns;
};

class SwitchStep : public Switches, public ::testing::WithParamInterface<StepCase> {};

// A locked switch ignores Click(): the order inside each step decides whether it ends off.
TEST_P(SwitchStep, KeepsItsInnerOrder) {
    const StepCase& c = GetParam();
    ToggleButton& toggle = Make("Switch", nullptr, c.on);
    toggle.SetInteraction(!c.locked);
    int runs = 0;
    // Added after the starting state and the lock are set, so the count covers the step alone.
    toggle.onClick.AddListener([&] { ++runs; });
    if (c.unlockFirst) {
        SwitchList::UnlockAndSwitchOff(toggle);
    } else {
        SwitchList::SwitchOffAndLock(toggle);
    }
    EXPECT_EQ(toggle.IsOn(), c.endsOn);
    EXPECT_EQ(!toggle.IsClickable, c.endsLocked);
    EXPECT_EQ(runs, c.handlerRuns);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchStep,
    ::testing::Values(StepCase{"OffAndLockAnOnSwitch", false, true, false, false, true, 1},
                      StepCase{"OffAndLockAnOffSwitch", false, false, false, false, true, 0},
                      StepCase{"OffAndLockALockedOnSwitchStaysOn", false, true, true, true, true, 0},
                      StepCase{"UnlockAndOffALockedOnSwitch", true, true, true, false, false, 1},
                      StepCase{"UnlockAndOffAnOffSwitch", true, false, true, false, false, 0}),
    Testing::CaseName());

// A handler run by a click inside a walk takes its own list, clicks, and destroys a switch
// that the outer walk has not reached: the outer walk goes on and skips the destroyed one.
TEST_F(Switches, AReentrantClickDoesNotInvalidateTheWalk) {
    ToggleButton& first = Make("First", nullptr, true);
    ToggleButton& second = Make("Second", nullptr, true);
    ToggleButton& third = Make("Third", nullptr, true);
    // Stands behind the switch that gets destroyed, to prove that the walk continues past the gap.
    ToggleButton& fourth = Make("Fourth", nullptr, true);
    first.onClick.AddListener([&] {
        SwitchList::ForEach(SwitchList::All(), [&](ToggleButton& t) {
            // Picks out one switch by address. Without this filter the inner walk would also act
            // on the first switch, whose handler is still running.
            if (&t == &second) SwitchList::SwitchOffAndLock(t);
        });
        world.DestroyImmediate(&third.GetSceneObject());
        Make("Fifth", nullptr, true);  // made during the walk: not in the outer snapshot
    });

    std::vector<std::string> visited;
    SwitchList::ForEach(SwitchList::All(), [&](ToggleButton& t) {
        visited.push_back(t.GetSceneObject().Name());
        // Here the first switch is clicked, which runs the handler above. When the walk reaches
        // the second, that one is already off and locked, so it is visited but not clicked again.
        SwitchList::SwitchOffAndLock(t);  // the state is read when the walk gets here
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"First", "Second", "Fourth"}));
    EXPECT_FALSE(first.IsOn());
    EXPECT_FALSE(second.IsOn());
    EXPECT_FALSE(fourth.IsOn());
    // A new list does contain the switch made during the walk, last because its root is the
    // newest, and leaves out the destroyed one.
    EXPECT_EQ(Names(SwitchList::All()), (std::vector<std::string>{"First", "Second", "Fourth", "Fifth"}));
}

struct TagCase {
    std::string name;
    bool define;
    // Independent of the definition in the query: the row with a defined tag that no object
    // carries still expects true.
    bool carried;
    bool exists;
};

class TagTest : public ::testing::TestWithParam<TagCase> {};

// The test tells whether the scene defines the tag, not whether an object carries it.
TEST_P(TagTest, AnswersWhetherTheSceneDefinesTheTag) {
    const TagCase& c = GetParam();
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    if (c.define) scene.DefineTag("Orbit_JUICE");
    if (c.carried) world.CreateObject("JUICE").SetTag("Orbit_JUICE");
    // Starts after the setup, so the check below covers the query alone.
    Engine::LogCapture log;
    EXPECT_EQ(SwitchList::DoesTagExist("Orbit_JUICE"), c.exists);
    EXPECT_TRUE(log.Entries().empty());  // reports nothing
}

INSTANTIATE_TEST_SUITE_P(Table, TagTest,
                         ::testing::Values(TagCase{"DefinedAndCarried", true, true, true},
                                           TagCase{"DefinedButCarriedByNone", true, false, true},
                                           TagCase{"Undefined", false, false, false}),
                         Testing::CaseName());

// No world exists here, so there is no scene to ask; the query answers false instead of requiring
// one.
TEST(TagTestWithoutWorld, IsFalse) { EXPECT_FALSE(SwitchList::DoesTagExist("Content")); }

}  // namespace
