/*
 * Checks how UI events run their handlers: bindings, which may be tied to a target component, go
 * before listeners, and one Invoke works with the listeners present when it began. A destroyed
 * target or a throwing handler costs only that handler its run.
 */
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UIEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

class Target : public Component {};

TEST(UIEvents, BoundHandlersRunInBindingOrderThenListeners) {
    World world;
    world.CreateScene("UI");
    Target& target = world.CreateObject("Target").AddComponent<Target>();
    std::vector<std::string> order;
    FloatEvent e;
    // Added first yet expected last, so the kind of handler decides before the order of adding.
    e.AddListener([&order](float v) { order.push_back("listener " + std::to_string(static_cast<int>(v))); });
    e.AddBinding(&target, [&order](float) { order.push_back("first"); });
    e.AddBinding(&target, [&order](float) { order.push_back("second"); });
    e.Invoke(3.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "listener 3"}));
}

TEST(UIEvents, HandlersOfADestroyedTargetAreSkipped) {
    World world;
    world.CreateScene("UI");
    SceneObject& o = world.CreateObject("Target");
    Target& target = o.AddComponent<Target>();
    int calls = 0;
    UIEvent0 e;
    e.AddBinding(&target, [&calls] { ++calls; });
    // Different step sizes tell the outcomes apart: 10 means only this handler ran, 11 that the
    // destroyed target's ran too.
    e.AddBinding(nullptr, [&calls] { calls += 10; });  // a static handler: no target
    world.DestroyImmediate(&o);
    e.Invoke();
    EXPECT_EQ(calls, 10);
}

TEST(UIEvents, ListenersAreRemovedByIdAndChangesDuringARunApplyFromTheNext) {
    BoolEvent e;
    int a = 0;
    int b = 0;
    int idA = e.AddListener([&a](bool) { ++a; });
    int idB = -1;
    e.AddListener([&](bool) {
        // The guard adds b once although this listener runs in both calls. In the second run idA
        // is already gone, so removing it again changes nothing, and two listeners remain.
        if (idB < 0) idB = e.AddListener([&b](bool) { ++b; });
        e.RemoveListener(idA);
    });
    e.Invoke(true);
    EXPECT_EQ(a, 1);  // removed during the run, still ran in it
    EXPECT_EQ(b, 0);  // added during the run, not run in it
    e.Invoke(false);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    e.RemoveListener(12345);  // unknown id: nothing happens
    EXPECT_EQ(e.ListenerCount(), 2u);
    e.RemoveAllListeners();
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(UIEvents, AFailingHandlerIsLoggedAndTheNextStillRuns) {
    LogCapture log;
    UIEvent0 e;
    bool ran = false;
    e.AddListener([] { throw std::runtime_error("handler broke"); });
    e.AddListener([&ran] { ran = true; });
    e.Invoke();
    EXPECT_TRUE(ran);
    EXPECT_EQ(log.CountContaining(LogType::Error, "handler broke"), 1);
}

}  // namespace
}  // namespace Engine
