/*
 * Checks how objects and components are found by name, tag, type and child path, and which one
 * wins when several match. World-wide lookups go through the hierarchy in pre-order, a parent
 * before its children and siblings by index, and skip objects that are inactive themselves or
 * through a parent. A path lookup from a transform ignores the active state. The tests build small
 * trees with Make, then rename, move, retag or deactivate objects and look again, so a result that
 * was kept too long would show. The last tests cover a component's text form and its required
 * components.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class Marker : public Component {};

class Lookups : public ::testing::Test {
protected:
    World world;
    // Initialised by a call that uses world, so it has to stay declared after it. The tag is
    // defined here because assigning or looking up an undefined one throws.
    Scene& scene = MakeScene();

    Scene& MakeScene() {
        Scene& s = world.CreateScene("Test");
        s.DefineTag("Content");
        return s;
    }

    SceneObject& Make(const char* name, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name);
        // A new object starts as a root and is moved under its parent afterwards, which places it
        // after the children already there.
        if (parent != nullptr) o.GetTransform().SetParent(&parent->GetTransform());
        return o;
    }
};

TEST_F(Lookups, ByNameSeesActiveObjectsOnlyInPreOrder) {
    SceneObject& a = Make("A");
    // The inner call runs first, so the tree is A, Inner, Dup: two levels deep, yet ahead of the
    // root Dup made next.
    SceneObject& dupDeep = Make("Dup", &Make("Inner", &a));
    SceneObject& dupRoot = Make("Dup");
    EXPECT_EQ(world.Find("Dup"), &dupDeep);  // the first root's subtree comes first
    dupDeep.SetActive(false);
    EXPECT_EQ(world.Find("Dup"), &dupRoot);
    a.SetActive(false);
    dupDeep.SetActive(true);
    EXPECT_EQ(world.Find("Dup"), &dupRoot);  // inactive through its parent
    EXPECT_EQ(world.Find("Missing"), nullptr);
}

TEST_F(Lookups, ByNameFollowsRenames) {
    SceneObject& o = Make("Old");
    o.SetName("New");
    // The old name must stop matching as well as the new one start to.
    EXPECT_EQ(world.Find("Old"), nullptr);
    EXPECT_EQ(world.Find("New"), &o);
}

TEST_F(Lookups, SiblingOrderDecidesBetweenChildren) {
    SceneObject& root = Make("Root");
    SceneObject& first = Make("X", &root);
    SceneObject& second = Make("X", &root);
    EXPECT_EQ(world.Find("X"), &first);
    // Moving the second child to index 0 puts it before the first, so position decides and not the
    // order of creation.
    second.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(world.Find("X"), &second);
}

TEST_F(Lookups, ByTagAllInFixedOrderAndUndefinedTagIsAnError) {
    SceneObject& r1 = Make("R1");
    SceneObject& c1 = Make("C1", &r1);
    SceneObject& r2 = Make("R2");
    SceneObject& hidden = Make("Hidden");
    r2.SetTag("Content");
    c1.SetTag("Content");
    hidden.SetTag("Content");
    hidden.SetActive(false);
    // Asking twice makes sure that a repeated lookup gives the same objects in the same order.
    for (int call = 0; call < 2; ++call) {
        auto all = world.FindObjectsWithTag("Content");
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0], &c1);
        EXPECT_EQ(all[1], &r2);
    }
    EXPECT_EQ(world.FindWithTag("Content"), &c1);
    EXPECT_THROW(world.FindWithTag("NotATag"), UndefinedTagError);
    EXPECT_THROW(world.FindObjectsWithTag("NotATag"), UndefinedTagError);
    // A refused tag leaves the object as it was: R1 is still found as untagged below.
    EXPECT_THROW(r1.SetTag("NotATag"), UndefinedTagError);
    EXPECT_EQ(world.FindWithTag("MainCamera"), nullptr);  // defined, carried by none
    // Untagged objects are found too, in the same order.
    auto untagged = world.FindObjectsWithTag("Untagged");
    // C1, R2 and Hidden carry the other tag, which leaves R1 alone.
    ASSERT_EQ(untagged.size(), 1u);
    EXPECT_EQ(untagged[0], &r1);
    EXPECT_EQ(world.FindWithTag("Untagged"), &r1);
    c1.SetTag("Untagged");
    // C1 is untagged now too, but its parent R1 comes before it in pre-order and remains the
    // first.
    EXPECT_EQ(world.FindWithTag("Untagged"), &r1);
    EXPECT_EQ(world.FindObjectsWithTag("Untagged").size(), 2u);
    EXPECT_EQ(world.FindObjectsWithTag("Content").size(), 1u);
}

TEST_F(Lookups, ByTypeFirstAndAllSkipInactiveObjects) {
    SceneObject& a = Make("A");
    SceneObject& b = Make("B", &a);
    SceneObject& c = Make("C");
    auto& mb = b.AddComponent<Marker>();
    auto& mc = c.AddComponent<Marker>();
    auto& mc2 = c.AddComponent<Marker>();
    EXPECT_EQ(world.FindObjectOfType<Marker>(), &mb);
    auto all = world.FindObjectsOfType<Marker>();
    ASSERT_EQ(all.size(), 3u);
    // B is below the first root and so precedes C; two components on one object come in the order
    // they were added.
    EXPECT_EQ(all[0], &mb);
    EXPECT_EQ(all[1], &mc);
    EXPECT_EQ(all[2], &mc2);
    a.SetActive(false);
    // Deactivating A hides B's component although B's own flag is still on, so the first match
    // moves on to C.
    EXPECT_EQ(world.FindObjectOfType<Marker>(), &mc);
    mc.SetEnabled(false);  // a disabled component on an active object is still found
    EXPECT_EQ(world.FindObjectOfType<Marker>(), &mc);
}

TEST_F(Lookups, SeeEveryLoadedSceneAndKeptObjects) {
    Scene& second = world.CreateScene("Second");
    SceneObject& inSecond = world.CreateObject("InSecond", &second);
    SceneObject& kept = world.CreateObject("Kept");
    // The kept object must stay visible to lookups even though it no longer belongs to the scene
    // it was made in.
    world.KeepAcrossLoads(kept);
    EXPECT_EQ(world.Find("InSecond"), &inSecond);
    EXPECT_EQ(world.Find("Kept"), &kept);
    EXPECT_EQ(inSecond.GetScene(), &second);
}

TEST_F(Lookups, ChildByPathFindsInactiveChildrenToo) {
    SceneObject& canvas = Make("Canvas");
    SceneObject& panel = Make("Panel", &canvas);
    SceneObject& title = Make("Title", &panel);
    panel.SetActive(false);
    // Each part of the path names a child of the previous one. Panel is inactive, which would hide
    // Title from a world lookup but not from this one.
    EXPECT_EQ(canvas.GetTransform().Find("Panel/Title"), &title.GetTransform());
    EXPECT_EQ(canvas.GetTransform().Find("Panel/Nope"), nullptr);
    EXPECT_EQ(canvas.GetTransform().Find(""), &canvas.GetTransform());
}

TEST_F(Lookups, ComponentTextFormNamesObjectAndType) {
    SceneObject& o = Make("Globals");
    auto& m = o.AddComponent<Marker>();
    // The object name and the end of the type name are checked apart, so anything standing before
    // the type name inside the parentheses does not matter.
    EXPECT_NE(m.ToString().find("Globals ("), std::string::npos);
    EXPECT_NE(m.ToString().find("Marker)"), std::string::npos);
}

class Needs : public Component {
public:
    using RequiredComponents = std::tuple<Marker>;
};

TEST_F(Lookups, RequiredComponentsAreAddedFirst) {
    SceneObject& o = Make("O");
    o.AddComponent<Needs>();
    EXPECT_NE(o.GetComponent<Marker>(), nullptr);
    // The required Marker was added along with Needs, exactly once.
    EXPECT_EQ(o.GetComponents<Marker>().size(), 1u);
    o.AddComponent<Needs>();
    // The second Needs finds a Marker already there and does not add another.
    EXPECT_EQ(o.GetComponents<Marker>().size(), 1u);
}

}  // namespace
}  // namespace Engine
