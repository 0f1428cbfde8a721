// The many-object pre-order comparer against the single comparison, on a tree with a parent
// of many children (where it counts places once) and small ones (where it scans).

#include "engine/scene/PreOrder.h"
#include "engine/scene/World.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Engine {
namespace {

// Keeps every object that Make creates, at any depth, so a test can compare all pairs. The vector
// is in order of creation, which is not the order of the hierarchy once siblings have been moved.
class PreOrder : public ::testing::Test {
protected:
    SceneObject& Make(const char* name, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name);
        if (parent != nullptr) o.GetTransform().SetParent(&parent->GetTransform());
        all.push_back(&o);
        return o;
    }

    World world;
    Scene& scene = world.CreateScene("Test");
    std::vector<SceneObject*> all;
};

TEST_F(PreOrder, AgreesWithTheSingleComparisonOnEveryPair) {
    SceneObject& sun = Make("Sun");
    SceneObject& other = Make("Other");
    Make("Leaf", &other);
    std::vector<SceneObject*> bodies;
    for (int i = 0; i < 100; ++i) bodies.push_back(&Make("Body", &sun));
    // Every seventh body, 0 to 98, gets a Node with a Label below it: 15 bodies and 30 objects.
    // This gives pairs at different depths, and pairs where one object is an ancestor of the
    // other. Together with the 100 bodies and the three objects above, 133 objects are compared.
    for (int i = 0; i < 100; i += 7) Make("Label", &Make("Node", bodies[static_cast<size_t>(i)]));
    bodies[40]->GetTransform().SetSiblingIndex(3);  // places that differ from the order of creation
    bodies[2]->GetTransform().SetSiblingIndex(90);

    // Made after the siblings were moved and used for all 133 * 133 = 17689 pairs, so places
    // counted for one pair also serve later ones. An object is compared with itself too, and both
    // comparisons must agree there as well.
    PreOrderComparer less;
    for (SceneObject* a : all) {
        for (SceneObject* b : all) {
            ASSERT_EQ(less(*a, *b), World::PreOrderLess(*a, *b)) << a->GetInstanceID() << " " << b->GetInstanceID();
        }
    }
}

TEST_F(PreOrder, SortsAndFindsTheFirstTaggedAsTheHierarchyListsThem) {
    scene.DefineTag("Body_Moon");
    SceneObject& sun = Make("Sun");
    std::vector<SceneObject*> moons;
    for (int i = 0; i < 200; ++i) {
        // Each moon is the only child of its own node, so the order among the moons is decided one
        // level up, by the places of the 200 nodes under Sun.
        SceneObject& moon = Make("Moon", &Make("Node", &sun));
        moon.SetTag("Body_Moon");
        moons.push_back(&moon);
    }
    // Shuffle the nodes among their siblings: the first in pre-order is no longer the first made.
    std::mt19937 random(7);
    // The generator has a fixed seed, so each run makes the same moves. The remainder keeps both
    // indices within 0 to 199, the places that exist.
    for (int i = 0; i < 300; ++i) {
        sun.GetTransform().GetChild(random() % 200).SetSiblingIndex(random() % 200);
    }
    // The expected order is worked out separately, by sorting with the single comparison, so the
    // lookup is not checked against itself.
    std::vector<SceneObject*> expected = moons;
    std::stable_sort(expected.begin(), expected.end(),
                     [](SceneObject* a, SceneObject* b) { return World::PreOrderLess(*a, *b); });
    EXPECT_EQ(world.FindObjectsWithTag("Body_Moon"), expected);
    EXPECT_EQ(world.FindWithTag("Body_Moon"), expected.front());
    expected.front()->SetActive(false);
    // The lookup just before had the deactivated moon as its answer, so it must now move on to the
    // next in pre-order.
    EXPECT_EQ(world.FindWithTag("Body_Moon"), expected[1]);
}

// The first object of a tag is kept between lookups: every change of the hierarchy that can
// change the answer makes it stale.
struct Tagged {
    // Builds root A with the children First and Second, both tagged, and a later root B without
    // children. The members are references, so the objects stay owned by the world, which must
    // outlive this struct.
    explicit Tagged(World& world)
        : a(world.CreateObject("A")), b(world.CreateObject("B")), first(world.CreateObject("First")),
          second(world.CreateObject("Second")) {
        first.GetTransform().SetParent(&a.GetTransform());
        second.GetTransform().SetParent(&a.GetTransform());
        first.SetTag("Content");
        second.SetTag("Content");
    }
    SceneObject& a;
    SceneObject& b;
    SceneObject& first;
    SceneObject& second;
};

struct TagCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and reach the tree only
    // through their argument.
    void (*change)(Tagged&);
    const char* expected;  // the name of the object found after the change; none: nothing
};

using Testing::PrintTo;

// Each table row runs with a fresh fixture and world, so no lookup result carries over from one
// row to the next.
class KeptTagLookup : public ::testing::TestWithParam<TagCase> {
protected:
    World world;
    Scene& scene = MakeScene();
    Scene& MakeScene() {
        Scene& s = world.CreateScene("Test");
        s.DefineTag("Content");
        return s;
    }
};

TEST_P(KeptTagLookup, FollowsEveryChangeOfTheHierarchy) {
    const TagCase& c = GetParam();
    Tagged tree(world);
    // More than a check of the start state: this lookup produces the answer that can be kept, so
    // without it the change below would have nothing to make stale.
    ASSERT_EQ(world.FindWithTag("Content"), &tree.first);
    c.change(tree);
    SceneObject* found = world.FindWithTag("Content");
    const std::vector<SceneObject*> all = world.FindObjectsWithTag("Content");
    // The full list serves as a second opinion: the single lookup must agree with its first entry,
    // or find nothing when it is empty.
    EXPECT_EQ(found, all.empty() ? nullptr : all.front());
    if (c.expected == nullptr) {
        EXPECT_EQ(found, nullptr);
    } else {
        // Stops the test here on null, before the name is read through the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Name(), c.expected);
    }
}

// The expected names follow from pre-order. With First moved under B, the order is A, Second, B,
// First, so Second wins; made a root of its own, First also comes after A's subtree. Deactivating
// A hides both children and leaves nothing to find, and tagging A itself puts it ahead of them.
// The first row changes nothing and checks that the answer holds.
INSTANTIATE_TEST_SUITE_P(
    Table, KeptTagLookup,
    ::testing::Values(
        TagCase{"NothingChanged", [](Tagged&) {}, "First"},
        TagCase{"SiblingOrderChanged", [](Tagged& tg) { tg.second.GetTransform().SetSiblingIndex(0); }, "Second"},
        TagCase{"FirstReparentedUnderALaterRoot", [](Tagged& tg) { tg.first.GetTransform().SetParent(&tg.b.GetTransform()); },
                "Second"},
        TagCase{"FirstMadeARootOfItsOwn", [](Tagged& tg) { tg.first.GetTransform().SetParent(nullptr); }, "Second"},
        TagCase{"FirstDeactivated", [](Tagged& tg) { tg.first.SetActive(false); }, "Second"},
        TagCase{"ParentDeactivated", [](Tagged& tg) { tg.a.SetActive(false); }, nullptr},
        TagCase{"FirstDestroyed", [](Tagged& tg) { tg.a.GetWorld().DestroyImmediate(&tg.first); }, "Second"},
        TagCase{"FirstUntagged", [](Tagged& tg) { tg.first.SetTag("Untagged"); }, "Second"},
        TagCase{"AnEarlierObjectTagged", [](Tagged& tg) { tg.a.SetTag("Content"); }, "A"}),
    Testing::CaseName());

}  // namespace
}  // namespace Engine
