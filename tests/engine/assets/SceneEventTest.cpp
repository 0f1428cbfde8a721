/*
 * Drives scene events in a live world: a binding names an operation of a component by string and
 * carries a stored argument, a listener is a plain callable, and Invoke runs the bindings ahead of
 * the listeners. The tests read what happened from the call lists that the target components keep.
 * Refused bindings and thrown exceptions are read from a LogCapture, which has to exist before the
 * call that logs. The last test reaches an event through a component that raises it when the world
 * steps its frames.
 */
#include "Fixtures.h"

#include "engine/assets/StartEvent.h"
#include "engine/core/Log.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using AssetTesting::Probe;
using AssetTesting::Target;

// The world is declared first because the members after it are references into it and are
// initialised in declaration order. The second target sits on an object of its own, so a test can
// destroy it and leave the first one intact.
class SceneEvents : public ::testing::Test {
protected:
    World world;
    Scene& scene = world.CreateScene("Test");
    SceneObject& object = world.CreateObject("Switch");
    Target& target = object.AddComponent<Target>();
    Target& second = world.CreateObject("Other").AddComponent<Target>();
};

TEST_F(SceneEvents, BoundHandlersRunInBindingOrderThenListeners) {
    SceneEvent event;
    std::vector<std::string> order;
    event.AddListener([&] { order.push_back("listener 1"); });
    // Each target keeps its own call list, so the Ping bound between Toggle and Count does not
    // show up in the first target's calls.
    ASSERT_TRUE(event.AddBinding(target, "Toggle", SceneArgument::Bool(false)));
    ASSERT_TRUE(event.AddBinding(second, "Ping"));
    ASSERT_TRUE(event.AddBinding(target, "Count", SceneArgument::Int(3)));
    auto id = event.AddListener([&] { order.push_back("listener 2"); });
    event.AddListener([&] { order.push_back("listener 3"); });
    // Removal goes by the id that AddListener returned. Three listeners minus this one leaves a
    // count of 2, and the three bindings are not part of that count.
    event.RemoveListener(id);
    event.Invoke();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Toggle(false)", "Count(3)"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(order, (std::vector<std::string>{"listener 1", "listener 3"}));
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST_F(SceneEvents, AFloatEventPassesTheRaisedValueToDynamicBindingsOnly) {
    SceneFloatEvent event;
    float heard = 0.0f;
    // A dynamic binding stores no argument and receives what Invoke is given; the fixed one
    // ignores it. Invoke(0.25f) therefore leaves 0.25 in the first target and 4.0 in the second.
    ASSERT_TRUE(event.AddDynamicBinding(target, "Speed"));
    ASSERT_TRUE(event.AddBinding(second, "Speed", SceneArgument::Float(4.0f)));
    event.AddListener([&](const float& v) { heard = v; });
    event.Invoke(0.25f);
    EXPECT_EQ(target.lastFloat, 0.25f);
    EXPECT_EQ(second.lastFloat, 4.0f);
    EXPECT_EQ(heard, 0.25f);
}

TEST_F(SceneEvents, AnExceptionIsLoggedWithOperationAndTargetAndTheRestRun) {
    SceneEvent event;
    ASSERT_TRUE(event.AddBinding(target, "Fail"));
    ASSERT_TRUE(event.AddBinding(second, "Ping"));
    event.AddListener([] { throw std::runtime_error("listener failed"); });
    event.AddListener([&] { target.calls.push_back("after"); });
    // The capture starts once the bindings are in place, so the two errors counted below both come
    // from Invoke.
    LogCapture log;
    event.Invoke();
    EXPECT_EQ(second.calls, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"after"}));
    // This must stop the test on a mismatch, because the next lines index the entries. The
    // binding's error comes first since bindings run before listeners.
    ASSERT_EQ(log.CountType(LogType::Error), 2);
    EXPECT_EQ(log.Entries()[0].message, "handler failed");
    EXPECT_EQ(log.Entries()[0].context, "Fail of Switch (AssetTesting::Target)");
    EXPECT_EQ(log.Entries()[1].message, "listener failed");
}

TEST_F(SceneEvents, AHandlerOfADestroyedTargetIsSkipped) {
    SceneEvent event;
    ASSERT_TRUE(event.AddBinding(second, "Ping"));
    ASSERT_TRUE(event.AddBinding(target, "Ping"));
    // Destroying the object takes its component along, so the reference named second must not be
    // used from here on. The dead binding is the first in the list, which shows that Invoke passes
    // over it and goes on.
    world.DestroyImmediate(&second.GetSceneObject());
    event.Invoke();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Ping"}));
}

TEST_F(SceneEvents, ListsAsTheyStoodWhenInvokeBegan) {
    SceneEvent event;
    int late = 0;
    // The first Invoke adds a listener that does not run yet, so late stays 0. The second runs
    // that one, giving 1, and adds another that again waits for the next Invoke.
    event.AddListener([&] { event.AddListener([&] { ++late; }); });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

TEST_F(SceneEvents, ObjectArgumentsConvertToTheParameterType) {
    SceneObject& probeObject = world.CreateObject("Probe");
    probeObject.AddComponent<Probe>();
    SceneEvent event;
    // Aim is handed the object and ends up with the Probe on it, while null is passed on as null.
    // Focus works the other way round: it is handed a component and gets the object that owns it.
    ASSERT_TRUE(event.AddBinding(target, "Aim", SceneArgument::ObjectRef(&probeObject)));
    ASSERT_TRUE(event.AddBinding(target, "Aim", SceneArgument::ObjectRef(nullptr)));
    ASSERT_TRUE(event.AddBinding(target, "Focus", SceneArgument::ObjectRef(&target)));  // its object
    event.Invoke();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Aim(probe)", "Aim(null)", "Focus(Switch)"}));
}

TEST_F(SceneEvents, AnObjectOfAnotherKindIsRefused) {
    SceneEvent event;
    LogCapture log;
    // The object 'Other' carries a Target but no Probe, so there is nothing to convert to. The
    // refusal comes when binding, before any Invoke.
    EXPECT_FALSE(event.AddBinding(target, "Aim", SceneArgument::ObjectRef(&second.GetSceneObject())));
    EXPECT_EQ(log.CountContaining(LogType::Error, "but the binding gives the object 'Other'"), 1);
}

// One refused binding. The argument is not read when dynamic is set, and problem is a part of the
// expected message rather than all of it. PrintTo makes the test framework show the name in place
// of the raw bytes.
struct MismatchCase {
    std::string name;
    std::string operation;
    SceneArgument argument;
    bool dynamic;
    std::string problem;
    friend void PrintTo(const MismatchCase& c, std::ostream* os) { *os << c.name; }
};

class SceneEventMismatch : public SceneEvents, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(SceneEventMismatch, IsRefusedWithAnErrorAndBindsNothing) {
    const MismatchCase& c = GetParam();
    SceneEvent event;
    LogCapture log;
    bool bound = c.dynamic ? event.AddDynamicBinding(target, c.operation)
                           : event.AddBinding(target, c.operation, c.argument);
    EXPECT_FALSE(bound);
    EXPECT_EQ(event.BindingCount(), 0u);
    // Exactly one error is required, both to rule out follow-up messages and because the next line
    // reads entry 0.
    ASSERT_EQ(log.CountType(LogType::Error), 1);
    EXPECT_NE(log.Entries()[0].message.find(c.problem), std::string::npos) << log.Entries()[0].message;
}

// WrongKind shows that 1.0 is not turned into an int even though it is a whole number.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneEventMismatch,
    ::testing::Values(
        MismatchCase{"UnknownOperation", "Pong", {}, false, "AssetTesting.Target has no operation 'Pong'"},
        MismatchCase{"MissingArgument", "Toggle", {}, false, "'Toggle' takes a bool (bool), but the binding gives no argument"},
        MismatchCase{"ExtraArgument", "Ping", SceneArgument::Bool(true), false, "'Ping' takes no argument, but the binding gives a bool"},
        MismatchCase{"WrongKind", "Count", SceneArgument::Float(1.0f), false, "'Count' takes an int (int), but the binding gives a float"},
        MismatchCase{"DynamicOnAnEventWithoutValue", "Speed", {}, true, "the event raises no value"}),
    Testing::CaseName());

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Each round builds a new world, first playing, then editing. Three frames are stepped so that an
// event raised per frame would show as three Pings; playing expects one and editing none.
TEST(StartEventTest, RaisesItsEventOnceBeforeTheFirstFrameAndNotWhileEditing) {
    for (const bool playing : {true, false}) {
        World world;
        world.SetPlaying(playing);
        SceneObject& object = world.CreateObject("Starter");
        auto& target = world.CreateObject("Target").AddComponent<AssetTesting::Target>();
        auto& start = object.AddComponent<StartEvent>();
        ASSERT_TRUE(start.onStart.AddBinding(target, "Ping"));
        EXPECT_TRUE(target.calls.empty()) << "not on creation";
        world.StepFrames(3, 0.02f);
        EXPECT_EQ(target.calls, playing ? std::vector<std::string>{"Ping"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace Engine
