// The canvas groups kept above an element (a control's, a root canvas's) against the walk to
// the root, after each kind of change that must make the kept list stale or be read at once.

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupChain.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

using Testing::PrintTo;

// Panel (group: alpha 0.5) / Middle / Leaf (a button), and apart from it Other (group:
// alpha 0.25, not interactable, not blocking).
struct Tree {
    // The members are initialized in the order they are declared below, not in the order of this
    // list. The four objects must therefore stay declared before the groups and the button, which
    // are added to them.
    explicit Tree(World& world)
        : panel(world.CreateObject("Panel")),
          middle(world.CreateObject("Middle")),
          leaf(world.CreateObject("Leaf")),
          other(world.CreateObject("Other")),
          panelGroup(panel.AddComponent<CanvasGroup>()),
          otherGroup(other.AddComponent<CanvasGroup>()),
          button(leaf.AddComponent<Button>()) {
        middle.GetTransform().SetParent(&panel.GetTransform());
        leaf.GetTransform().SetParent(&middle.GetTransform());
        // The fields are set directly, with no call that could tell a kept list of the change.
        panelGroup.alpha = 0.5f;
        otherGroup.alpha = 0.25f;
        otherGroup.interactable = false;
        otherGroup.blocksRaycasts = false;
    }
    // Goes through the panel, so it may be used only while the panel exists. The case that
    // destroys the panel asks for the world before that.
    World& world() const { return panel.GetWorld(); }

    SceneObject& panel;
    SceneObject& middle;
    SceneObject& leaf;
    SceneObject& other;
    CanvasGroup& panelGroup;
    CanvasGroup& otherGroup;
    Button& button;
};

// One row of the table: a change to the tree and the combined group values then expected at the
// leaf. The change is a plain function pointer, so its lambda cannot capture and works only
// through the tree it is given.
struct ChainCase {
    const char* name;
    void (*change)(Tree&);
    float alpha;
    bool interactable;
    bool blocksRaycasts;
};

class KeptGroups : public ::testing::TestWithParam<ChainCase> {
protected:
    World world;
    Scene& scene = world.CreateScene("UI");
    // Declared after the world and the scene because its constructor creates objects in them.
    Tree tree{world};
};

TEST_P(KeptGroups, FollowEveryChangeAsTheWalkDoes) {
    const ChainCase& c = GetParam();
    CanvasGroupChain chain;
    // Reads the chain before the change, so that there is a list to become stale. With an empty
    // chain every row would test only a first read.
    const CanvasGroupChain::Values before = chain.Of(tree.leaf);
    EXPECT_FLOAT_EQ(before.alpha, 0.5f);
    EXPECT_TRUE(tree.button.IsInteractable());  // the button keeps its own list from here

    c.change(tree);

    // The same chain as before the change is asked again; a new one would have nothing stale to
    // show.
    const CanvasGroupChain::Values after = chain.Of(tree.leaf);
    EXPECT_FLOAT_EQ(after.alpha, c.alpha);
    EXPECT_EQ(after.interactable, c.interactable);
    EXPECT_EQ(after.blocksRaycasts, c.blocksRaycasts);
    // The same as the walk to the root.
    EXPECT_FLOAT_EQ(after.alpha, CanvasGroup::EffectiveAlpha(tree.leaf));
    EXPECT_EQ(after.interactable, CanvasGroup::EffectiveInteractable(tree.leaf));
    EXPECT_EQ(after.blocksRaycasts, CanvasGroup::EffectiveBlocksRaycasts(tree.leaf));
    // A button also needs an active object. With the panel deactivated the chain still gives 0.5,
    // true and true, but the leaf is inactive in the hierarchy, so the button is not interactable.
    EXPECT_EQ(tree.button.IsInteractable(), c.interactable && tree.leaf.ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptGroups,
    ::testing::Values(
        ChainCase{"NothingChanged", [](Tree&) {}, 0.5f, true, true},
        ChainCase{"InteractableOff", [](Tree& tr) { tr.panelGroup.interactable = false; }, 0.5f, false, true},
        ChainCase{"BlocksRaycastsOff", [](Tree& tr) { tr.panelGroup.blocksRaycasts = false; }, 0.5f, true, false},
        ChainCase{"AlphaChanged", [](Tree& tr) { tr.panelGroup.alpha = 0.75f; }, 0.75f, true, true},
        ChainCase{"IgnoreParentGroupsOnAGroupBelow",
                  [](Tree& tr) {
                      // Switched off above the new group to show that the walk stops there: the
                      // leaf stays interactable, and its alpha is 0.8 and not 0.8 * 0.5 = 0.4.
                      tr.panelGroup.interactable = false;
                      CanvasGroup& own = tr.middle.AddComponent<CanvasGroup>();
                      own.alpha = 0.8f;
                      own.ignoreParentGroups = true;
                  },
                  0.8f, true, true},
        ChainCase{"IgnoreParentGroupsTurnedOffAgain",
                  [](Tree& tr) {
                      CanvasGroup& own = tr.middle.AddComponent<CanvasGroup>();
                      // The flag is on for one read by a temporary chain and then goes off, so the
                      // panel's alpha counts again and the result is 0.5. The test's own chain was
                      // last read before this group existed.
                      own.ignoreParentGroups = true;
                      (void)CanvasGroupChain().Of(tr.leaf);
                      own.ignoreParentGroups = false;
                  },
                  0.5f, true, true},
        ChainCase{"ReparentedIntoAnotherGroup",
                  [](Tree& tr) { tr.middle.GetTransform().SetParent(&tr.other.GetTransform()); }, 0.25f, false, false},
        ChainCase{"ReparentedOutOfTheGroup", [](Tree& tr) { tr.middle.GetTransform().SetParent(nullptr); }, 1.0f, true,
                  true},
        ChainCase{"LeafMovedUnderTheOtherGroup", [](Tree& tr) { tr.leaf.GetTransform().SetParent(&tr.other.GetTransform()); },
                  0.25f, false, false},
        ChainCase{"GroupDisabled", [](Tree& tr) { tr.panelGroup.SetEnabled(false); }, 1.0f, true, true},
        ChainCase{"GroupObjectDeactivated", [](Tree& tr) { tr.panel.SetActive(false); }, 0.5f, true, true},
        ChainCase{"GroupDestroyedAtOnce", [](Tree& tr) { tr.world().DestroyImmediate(&tr.panelGroup); }, 1.0f, true, true},
        ChainCase{"GroupDestroyedAtTheEndOfAFrame",
                  [](Tree& tr) {
                      // Destroy takes effect at the end of a frame, so the step is needed before
                      // the group stops counting.
                      tr.world().Destroy(&tr.panelGroup);
                      tr.world().Step(0.02f);
                  },
                  1.0f, true, true},
        ChainCase{"GroupObjectDestroyedWithTheLeafMovedOutFirst",
                  [](Tree& tr) {
                      // The leaf goes first because destroying the panel takes its descendants
                      // along, and the test still reads the leaf and its button afterwards. As a
                      // root it has no group above it, which gives 1, true and true.
                      tr.leaf.GetTransform().SetParent(nullptr);
                      tr.world().DestroyImmediate(&tr.panel);
                  },
                  1.0f, true, true},
        ChainCase{"GroupAddedAbove",
                  [](Tree& tr) {
                      // The new group sits between the leaf and the panel and both count: alpha
                      // stays 0.5 from the panel, while one group that does not block is enough to
                      // make the result false.
                      CanvasGroup& added = tr.middle.AddComponent<CanvasGroup>();
                      added.blocksRaycasts = false;
                  },
                  0.5f, true, false}),
    Testing::CaseName());

TEST(KeptGroupsOfAControl, TheLookFollowsAGroupTurnedOffAndOnByTheNextFrame) {
    World world;
    world.CreateScene("UI");
    Tree tree(world);
    UIImage& image = tree.leaf.AddComponent<UIImage>();
    // Lets the button apply its normal look before the color is taken for comparison.
    world.Step(0.02f);
    const Color normal = image.TintColor();
    tree.panelGroup.interactable = false;
    world.Step(0.02f);
    EXPECT_EQ(tree.button.CurrentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_NE(image.TintColor(), normal);
    // The panel's group stays not interactable, so the return to the normal look can come only
    // from the move.
    tree.middle.GetTransform().SetParent(nullptr);  // out of the group
    // The color follows in a step, not at the moment of the change, so it is read after one.
    world.Step(0.02f);
    EXPECT_EQ(tree.button.CurrentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(image.TintColor(), normal);
}

// The hit test's view of the groups above a root canvas: kept between frames, stale after a
// change of the hierarchy, read at once after a change of a field.
TEST(KeptGroupsOfACanvas, HitsFollowTheGroupsAboveTheRootCanvas) {
    World world;
    world.CreateScene("UI");
    SceneObject& holder = world.CreateObject("Holder");
    CanvasGroup& group = holder.AddComponent<CanvasGroup>();
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.GetTransform().SetParent(&holder.GetTransform(), false);
    canvas.AddComponent<Canvas>().FitScreen({200.0f, 200.0f});
    SceneObject& element = world.CreateObject("Element");
    element.GetTransform().SetParent(&canvas.GetTransform(), false);
    element.UseTransform<RectTransform>().SetSizeDelta({50.0f, 50.0f});
    element.AddComponent<UIImage>();
    // A second canvas with no elements. It adds no hits of its own, so each count below is about
    // the single element.
    SceneObject& outer = world.CreateObject("Outer");
    outer.AddComponent<Canvas>().FitScreen({200.0f, 200.0f});

    UIRaycaster raycaster;
    // One raycaster serves all the calls, so what it keeps about the groups lives from one to the
    // next. The canvases are collected anew each time, as at the start of a frame. The point is
    // the middle of the 200 by 200 screen, inside the element.
    auto hits = [&raycaster, &world] {
        raycaster.CollectCanvases(world);
        std::vector<UIRaycaster::Hit> out;
        raycaster.RaycastScreen({100.0f, 100.0f}, false, out);
        return out.size();
    };
    EXPECT_EQ(hits(), 1u);
    // Only a field changes here and the hierarchy stays as it was, so the value must be read from
    // the group on each call.
    group.blocksRaycasts = false;
    EXPECT_EQ(hits(), 0u);
    canvas.GetTransform().SetParent(nullptr, false);  // out of the group
    EXPECT_EQ(hits(), 1u);
    // The group still does not block, so coming back under it hides the element again.
    canvas.GetTransform().SetParent(&holder.GetTransform(), false);
    EXPECT_EQ(hits(), 0u);
    // The canvas stays under the holder, so the hit returns only because the group is gone. The
    // group reference must not be used after this.
    world.DestroyImmediate(&group);
    EXPECT_EQ(hits(), 1u);
    // Under another canvas it is no longer a root of its own: the outer canvas's walk takes
    // it (its pose in the world kept), and with the outer canvas disabled it is not hit.
    canvas.GetTransform().SetParent(&outer.GetTransform());
    EXPECT_EQ(hits(), 1u);
    // The inner canvas is still enabled itself; it is missed because the outer one, which now
    // leads the walk, is off.
    outer.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(hits(), 0u);
    // Out of the disabled canvas it is a root again and is hit through its own walk.
    canvas.GetTransform().SetParent(nullptr);
    EXPECT_EQ(hits(), 1u);
}

}  // namespace
}  // namespace Engine
