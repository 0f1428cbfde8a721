/*
 * Checks how the groups on an object and its ancestors combine into one effective alpha, one
 * interactable flag and one raycast flag. The table-driven test builds a fixed Root, Middle, Leaf
 * chain, puts a group on the levels a case names and queries the leaf through the static
 * functions. A second test covers the member forms and two groups on one object. Neither test
 * steps a frame, so the results must follow from the components as they stand at the call.
 */
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>

namespace Engine {
namespace {

// The defaults are neutral, so a case names only what it changes. The table initialises by
// position: GroupSpec{0.5f, false} sets alpha and interactable, and swapping two of the bools
// would change the cases without a compile error.
struct GroupSpec {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool enabled = true;
};

struct GroupCase {
    const char* name;
    std::optional<GroupSpec> root, middle, leaf;  // none: no group on that level
    float alpha;
    bool interactable;
    bool blocksRaycasts;
};

class EffectiveGroupValues : public ::testing::TestWithParam<GroupCase> {
protected:
    World world;
    Scene& scene = world.CreateScene("UI");
};

// An empty spec adds no component at all, which is a different situation from a group that exists
// but is disabled.
void AddGroup(SceneObject& o, const std::optional<GroupSpec>& spec) {
    if (!spec) return;
    auto& g = o.AddComponent<CanvasGroup>();
    g.alpha = spec->alpha;
    g.interactable = spec->interactable;
    g.blocksRaycasts = spec->blocksRaycasts;
    g.ignoreParentGroups = spec->ignoreParentGroups;
    g.SetEnabled(spec->enabled);
}

TEST_P(EffectiveGroupValues, CombineUpTheHierarchy) {
    const GroupCase& c = GetParam();
    SceneObject& root = world.CreateObject("Root");
    SceneObject& middle = world.CreateObject("Middle");
    SceneObject& leaf = world.CreateObject("Leaf");
    middle.GetTransform().SetParent(&root.GetTransform());
    leaf.GetTransform().SetParent(&middle.GetTransform());
    AddGroup(root, c.root);
    AddGroup(middle, c.middle);
    AddGroup(leaf, c.leaf);

    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), c.alpha);
    EXPECT_EQ(CanvasGroup::EffectiveInteractable(leaf), c.interactable);
    EXPECT_EQ(CanvasGroup::EffectiveBlocksRaycasts(leaf), c.blocksRaycasts);
}

constexpr std::nullopt_t none = std::nullopt;

// In IgnoreParentGroupsEndsTheWalk the ignoring group itself still counts: 0.5 on the leaf times
// 0.5 on the middle gives 0.25, and the root's 0.1 and false flags are never reached. In the last
// case that group is disabled, so the root's 0.5 and false come through.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectiveGroupValues,
    ::testing::Values(
        GroupCase{"NoGroups", none, none, none, 1.0f, true, true},
        GroupCase{"AlphasMultiply", GroupSpec{0.5f}, GroupSpec{0.5f}, GroupSpec{0.8f}, 0.2f, true, true},
        GroupCase{"AncestorAloneCounts", GroupSpec{0.25f, false, false}, none, none, 0.25f, false, false},
        GroupCase{"AnyNotInteractableWins", GroupSpec{}, GroupSpec{1.0f, false}, GroupSpec{}, 1.0f, false, true},
        GroupCase{"AnyNotBlockingWins", GroupSpec{1.0f, true, false}, none, GroupSpec{}, 1.0f, true, false},
        GroupCase{"LeafCannotReenableWhatAParentTurnedOff", GroupSpec{1.0f, false, false}, none,
                  GroupSpec{1.0f, true, true}, 1.0f, false, false},
        GroupCase{"IgnoreParentGroupsEndsTheWalk", GroupSpec{0.1f, false, false},
                  GroupSpec{0.5f, true, true, true}, GroupSpec{0.5f}, 0.25f, true, true},
        GroupCase{"IgnoringOnTheLeafItself", GroupSpec{0.0f, false, false}, none,
                  GroupSpec{0.4f, true, true, true}, 0.4f, true, true},
        GroupCase{"DisabledGroupCountsAsAbsent", GroupSpec{0.5f}, GroupSpec{0.0f, false, false, false, false}, none,
                  0.5f, true, true},
        GroupCase{"DisabledIgnoringGroupDoesNotEndTheWalk", GroupSpec{0.5f, false},
                  GroupSpec{1.0f, true, true, true, false}, none, 0.5f, false, true}),
    Testing::CaseName());

TEST(CanvasGroupValues, MemberFormsReadTheGroupsOwnObject) {
    World world;
    world.CreateScene("UI");
    SceneObject& root = world.CreateObject("Root");
    SceneObject& child = world.CreateObject("Child");
    child.GetTransform().SetParent(&root.GetTransform());
    root.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& own = child.AddComponent<CanvasGroup>();
    own.alpha = 0.5f;
    own.blocksRaycasts = false;
    EXPECT_FLOAT_EQ(own.EffectiveAlpha(), 0.25f);
    EXPECT_TRUE(own.EffectiveInteractable());
    EXPECT_FALSE(own.EffectiveBlocksRaycasts());
    // Two groups on one object both count.
    child.AddComponent<CanvasGroup>().alpha = 0.5f;
    // The root's 0.5 times both groups on the child gives 0.125, although the call is made on only
    // one of them.
    EXPECT_FLOAT_EQ(own.EffectiveAlpha(), 0.125f);
}

}  // namespace
}  // namespace Engine
