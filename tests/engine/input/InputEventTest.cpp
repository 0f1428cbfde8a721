/*
 * Checks an event that calls a list of listeners, each either an object with a member function or
 * a free function. The listeners append a line to one shared log, and the tests compare that log
 * to see who was called, in what order and with which value.
 */
#include "engine/input/InputEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// Being global, the log outlives each test, so SetUp() has to empty it.
std::vector<std::string> calls;

// A and B have the same signature, so a removal that compared only the object or only the function
// would be caught.
struct Listener {
    explicit Listener(std::string n = {}) : name(std::move(n)) {}
    virtual ~Listener() = default;
    std::string name;
    void A(int v) { calls.push_back(name + ".A" + std::to_string(v)); }
    void B(int v) { calls.push_back(name + ".B" + std::to_string(v)); }
    virtual void V(int v) { calls.push_back(name + ".V" + std::to_string(v)); }
};

struct Derived : Listener {
    void V(int v) override { calls.push_back(name + ".DV" + std::to_string(v)); }
};

void Free(int v) { calls.push_back("free" + std::to_string(v)); }

class InputEventTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    InputEvent<int> event;
    Listener x{"x"};
    Listener y{"y"};
};

TEST_F(InputEventTest, RemovesExactlyTheNamedPair) {
    event.Add(&x, &Listener::A);
    event.Add(&x, &Listener::B);
    event.Add(&y, &Listener::A);
    event.Add(&Free);
    EXPECT_TRUE(event.Remove(&x, &Listener::A));
    EXPECT_FALSE(event.Remove(&x, &Listener::A)) << "already gone";
    EXPECT_FALSE(event.Remove(&y, &Listener::B)) << "never added";
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.B1", "y.A1", "free1"}));
    EXPECT_TRUE(event.Remove(&Free));
    EXPECT_EQ(event.Count(), 2u);
}

// Adding the same pair twice makes two entries: two calls for the first Invoke(), one more for the
// second, three in all.
TEST_F(InputEventTest, AddingTwiceCallsTwiceAndRemoveTakesOne) {
    event.Add(&x, &Listener::A);
    event.Add(&x, &Listener::A);
    event.Invoke(2);
    EXPECT_EQ(calls.size(), 2u);
    event.Remove(&x, &Listener::A);
    event.Invoke(3);
    EXPECT_EQ(calls.back(), "x.A3");
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(InputEventTest, VirtualOperationsDispatchAndMatchByTheirDeclaringType) {
    Derived d;
    d.name = "d";
    Listener* asBase = &d;
    // The call goes through a pointer to the base's virtual function and so lands in Derived's
    // override. Removal has to name the pair as it was added, through Listener.
    event.Add(asBase, &Listener::V);
    event.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.DV4"}));
    EXPECT_FALSE(event.Remove(&d, &Derived::V)) << "a different operation";
    EXPECT_TRUE(event.Remove(asBase, &Listener::V));
}

// Alters the event from inside its own call: it removes itself and a listener whose turn is still
// to come, then adds a new one.
struct SelfRemover {
    InputEvent<int>* event = nullptr;
    Listener* other = nullptr;
    void Go(int) {
        calls.push_back("go");
        event->Remove(this, &SelfRemover::Go);
        event->Remove(other, &Listener::A);
        event->Add(other, &Listener::B);
    }
};

TEST_F(InputEventTest, ChangesDuringAnInvocation) {
    SelfRemover remover{&event, &x};
    event.Add(&remover, &SelfRemover::Go);
    event.Add(&x, &Listener::A);
    // Go runs first and takes out x.A before its turn. The x.B it adds waits for the next
    // Invoke(), where it is the only entry left.
    event.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"go"})) << "removed during the call: not called; added: next time";
    event.Invoke(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"go", "x.B6"}));
}

}  // namespace
}  // namespace Engine
