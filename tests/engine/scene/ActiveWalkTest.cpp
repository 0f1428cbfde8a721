#include "engine/scene/World.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

class Marker : public Component {};

// Two roots; the first with two children, the first child with a grandchild and an
// inactive child whose subtree is skipped.
class ActiveWalk : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& a = Make("A");
        SceneObject& a1 = Make("A1", &a);
        Make("A1a", &a1);
        SceneObject& hidden = Make("Hidden", &a1);
        Make("UnderHidden", &hidden);
        hidden.SetActive(false);
        Make("A2", &a);
        Make("B");
    }

    SceneObject& Make(const char* name, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name);
        if (parent != nullptr) o.GetTransform().SetParent(&parent->GetTransform());
        return o;
    }

    std::vector<std::string> Walk(const std::string& stopAt = "") const {
        std::vector<std::string> seen;
        world.ForEachActiveObject([&](SceneObject& o) {
            seen.push_back(o.Name());
            return o.Name() != stopAt;
        });
        return seen;
    }

    World world;
    Scene& scene = world.CreateScene("Test");
};

TEST_F(ActiveWalk, VisitsActiveObjectsInPreOrderAndStopsWhenAsked) {
    EXPECT_EQ(Walk(), (std::vector<std::string>{"A", "A1", "A1a", "A2", "B"}));
    EXPECT_EQ(Walk("A1a"), (std::vector<std::string>{"A", "A1", "A1a"}));
}

// Lookups by type run every frame (the main camera): the walk itself allocates nothing.
TEST_F(ActiveWalk, AllocatesNothing) {
    world.Find("B")->AddComponent<Marker>();
    Marker* found = nullptr;
    {
        Testing::AllocationCounter counter;
        found = world.FindObjectOfType<Marker>();
        EXPECT_EQ(counter.Count(), 0);
    }
    EXPECT_NE(found, nullptr);
}

}  // namespace
}  // namespace Engine
