/*
 * Checks how RectTransform turns anchors, pivot, anchored position and size delta into a rect, a
 * local position and world corners. A table covers the basic arithmetic against a 400 x 200
 * parent; the separate tests then change one input and check what follows and what stays fixed.
 * The anchored position and the local position are two views of one placement, so several tests
 * write one and read the other. The last test covers swapping a plain transform for a
 * RectTransform inside an existing hierarchy.
 */
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// An absolute tolerance in layout units, which suits the values here, at most in the hundreds.
constexpr float eps = 1e-4f;

// `what` is printed on a failure, since one test may call this for several quantities.
void ExpectNear(const Vector2& actual, const Vector2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}

class RectTransformFixture : public ::testing::Test {
protected:
    World world;
    Scene& scene = world.CreateScene("UI");

    // A parent element of 400 x 200 with its pivot in the lower left corner: its rect is
    // (0, 0, 400, 200) in its own space.
    RectTransform& MakeParent() {
        RectTransform& parent = world.CreateObject("Parent").UseTransform<RectTransform>();
        parent.SetPivot({0.0f, 0.0f});
        parent.SetSizeDelta({400.0f, 200.0f});
        return parent;
    }
    // Unless a test changes them, a child has both anchors at the parent's centre, a centred pivot
    // and a size of 100 x 100.
    RectTransform& MakeChild(RectTransform& parent, const char* name = "Child") {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetParent(&parent, false);
        RectTransform& rect = o.UseTransform<RectTransform>();
        // Set explicitly because installing a RectTransform keeps the local pose. Afterwards the
        // child's pivot sits on its anchor point, at local (200, 100) in the default parent.
        rect.SetAnchoredPosition({0.0f, 0.0f});
        return rect;
    }
};

// Size is the anchor span times the parent size plus sizeDelta, and the rect starts at minus pivot
// times size. The local position is the point between the anchors at the pivot's fraction, plus
// anchoredPosition. For StretchHorizontallyOnly, the width is 1 * 400 + 0 = 400 and the height 0 *
// 200 + 30 = 30, so the rect is (-200, -30, 400, 30) and the local position is (200, 200 - 5).
struct LayoutCase {
    const char* name;
    Vector2 parentPivot;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;              // expected own rect
    Vector2 localPosition;  // expected local x, y
};

class RectLayout : public RectTransformFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, RectAndLocalPositionFollowTheAnchoring) {
    const LayoutCase& c = GetParam();
    RectTransform& parent = MakeParent();
    // Replaces the lower left pivot from MakeParent. A centred pivot moves the parent's rect to
    // start at (-200, -100), which shifts the child's local position but not its own rect.
    parent.SetPivot(c.parentPivot);
    RectTransform& child = MakeChild(parent);
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);

    ExpectRect(child.GetRect(), c.rect);
    ExpectNear({child.LocalPosition().x, child.LocalPosition().y}, c.localPosition, "local position");
    // Reading the value back shows that the conversion to a local position and back loses nothing.
    ExpectNear(child.AnchoredPosition(), c.anchoredPosition, "anchored position");
}

// Parent 400 x 200.
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayout,
    ::testing::Values(
        LayoutCase{"CentredPointAnchors", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
                   {-50, -25, 100, 50}, {200, 100}},
        LayoutCase{"PointAnchorsWithOffset", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50},
                   {-50, -25, 100, 50}, {210, 80}},
        LayoutCase{"LowerLeftAnchorAndPivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 40}, {0, 0, 30, 40},
                   {5, 5}},
        LayoutCase{"UpperRightPivot", {0, 0}, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 40}, {-30, -40, 30, 40},
                   {400, 200}},
        LayoutCase{"StretchBothAxes", {0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200},
                   {200, 100}},
        LayoutCase{"StretchWithMargins", {0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10},
                   {-190, -95, 380, 190}, {200, 100}},
        LayoutCase{"StretchHorizontallyOnly", {0, 0}, {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30},
                   {-200, -30, 400, 30}, {200, 195}},
        LayoutCase{"ParentPivotCentred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
                   {-50, -25, 100, 50}, {0, 0}},
        LayoutCase{"ParentPivotCentredChildAtLowerLeft", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10},
                   {0, 0, 10, 10}, {-200, -100}},
        LayoutCase{"ScreenPanelAtFractions", {0, 0}, {0.5f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.5f}, {0, 0}, {300, 200},
                   {-150, -100, 300, 200}, {200, 20}}),
    Testing::CaseName());

TEST_F(RectTransformFixture, WithoutARectParentTheAnchoredPositionIsTheLocalPosition) {
    RectTransform& root = world.CreateObject("Root").UseTransform<RectTransform>();
    // Spread anchors would stretch the size and shift the position if there were a parent rect;
    // here they must have no effect.
    root.SetAnchors({0.3f, 0.3f}, {0.7f, 0.9f});
    root.SetAnchoredPosition({12, 34});
    EXPECT_EQ(root.LocalPosition(), Vector3(12, 34, 0));
    EXPECT_EQ(root.ParentRect(), Rect{});
    // No parent size: the size is the size delta alone.
    ExpectNear(root.Size(), {100, 100}, "size");
}

TEST_F(RectTransformFixture, MovingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeChild(parent);
    // The anchor is at (200, 100), so the anchored position becomes (-20 - 200, -20 - 100) =
    // (-220, -120).
    child.SetLocalPosition({-20, -20, 30});
    ExpectNear(child.AnchoredPosition(), {-220, -120}, "anchored position");
    EXPECT_FLOAT_EQ(child.LocalPosition().z, 30.0f);
    child.SetAnchoredPosition({1, 2});
    // The anchored position covers x and y only: 200 + 1 and 100 + 2, while z keeps the 30 set
    // earlier.
    EXPECT_EQ(child.LocalPosition(), Vector3(201, 102, 30));
}

TEST_F(RectTransformFixture, ResizingTheParentKeepsChildrenAnchored) {
    RectTransform& parent = MakeParent();
    RectTransform& stretched = MakeChild(parent, "Stretched");
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({-20, -20});  // 10 units of margin all round
    RectTransform& corner = MakeChild(parent, "Corner");
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetAnchoredPosition({-5, -5});
    RectTransform& grandchild = MakeChild(stretched, "Grandchild");
    grandchild.SetAnchors({1, 0}, {1, 0});
    grandchild.SetPivot({1, 0});
    grandchild.SetSizeDelta({10, 10});

    // Only the parent is resized. The children and the grandchild must follow without being
    // touched, so the change has to pass down two levels.
    parent.SetSizeDelta({800, 100});

    // The size is 800 - 20 by 100 - 20, and the centred pivot starts the rect at minus half of it.
    ExpectRect(stretched.GetRect(), {-390, -40, 780, 80});
    ExpectNear(stretched.AnchoredPosition(), {0, 0}, "stretched");
    // The upper right anchor has moved to (800, 100), and the offset of (-5, -5) is kept from
    // there.
    ExpectNear({corner.LocalPosition().x, corner.LocalPosition().y}, {795, 95}, "corner");
    // The grandchild follows the lower right corner of its stretched parent.
    ExpectNear({grandchild.LocalPosition().x, grandchild.LocalPosition().y}, {390, -40}, "grandchild");
    // In the corner order, index 0 is the lower left, 2 the upper right and 3 the lower right. The
    // stretched parent's pivot lies at (400, 50), so this corner is at (400 + 390, 50 - 40).
    std::array<Vector3, 4> corners = grandchild.WorldCorners();
    EXPECT_NEAR(corners[3].x, 790.0f, eps);  // lower right = parent's lower right inset by 10
    EXPECT_NEAR(corners[3].y, 10.0f, eps);
}

TEST_F(RectTransformFixture, ChangingAnchorsOrPivotKeepsTheAnchoredPosition) {
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeChild(parent);
    child.SetAnchoredPosition({7, 9});
    // The anchor moves from the centre to the lower left corner. The anchored offset is kept, so
    // the element itself moves, from local (207, 109) to (7, 9).
    child.SetAnchors({0, 0}, {0, 0});
    ExpectNear(child.AnchoredPosition(), {7, 9}, "after anchors");
    ExpectNear({child.LocalPosition().x, child.LocalPosition().y}, {7, 9}, "after anchors");
    // The pivot point stays at (7, 9) and the rect shifts around it, from starting at (-50, -50)
    // to starting at (0, 0).
    child.SetPivot({0, 0});
    ExpectNear(child.AnchoredPosition(), {7, 9}, "after pivot");
    ExpectRect(child.GetRect(), {0, 0, 100, 100});
}

TEST_F(RectTransformFixture, SetSizeAccountsForStretchedAnchors) {
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeChild(parent);
    child.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});  // stretched over 200 of the parent's 400
    // SetSize takes the final size and works out the delta: 260 - 200 = 60 across, and the full 30
    // in height, where the anchors coincide.
    child.SetSize({260, 30});
    ExpectNear(child.SizeDelta(), {60, 30}, "size delta");
    ExpectNear(child.Size(), {260, 30}, "size");
    // Below the anchor span, so the width's size delta must go negative, 150 - 200 = -50; the
    // height is left alone.
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    ExpectNear(child.Size(), {150, 30}, "width only");
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 12);
    ExpectNear(child.Size(), {150, 12}, "height only");
}

TEST_F(RectTransformFixture, WorldCornersApplyScaleAndRotation) {
    RectTransform& root = world.CreateObject("Root").UseTransform<RectTransform>();
    root.SetSizeDelta({2, 1});
    root.SetLocalScale({10, 10, 10});
    root.SetLocalPosition({0, 0, 5});
    root.SetLocalEulerAngles({0, 90, 0});  // +90 about up: (x, y, z) -> (z, y, -x)
    // Scale applies first, then rotation, then position. The upper right corner (1, 0.5) becomes
    // (10, 5, 0), turns to (0, 5, -10) and ends at (0, 5, -5).
    std::array<Vector3, 4> c = root.WorldCorners();
    EXPECT_NEAR(c[0].x, 0.0f, eps);
    EXPECT_NEAR(c[0].y, -5.0f, eps);
    EXPECT_NEAR(c[0].z, 15.0f, eps);  // lower left (-1, -0.5) -> z = 5 - 10 * -1
    EXPECT_NEAR(c[2].z, -5.0f, eps);  // upper right (1, 0.5)
    EXPECT_NEAR(c[2].y, 5.0f, eps);
}

TEST_F(RectTransformFixture, InstallingKeepsPoseHierarchyAndHandles) {
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& o = world.CreateObject("Element");
    SceneObject& child = world.CreateObject("Child");
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetParent(&o.GetTransform(), false);
    o.GetTransform().SetLocalPosition({1, 2, 3});
    o.GetTransform().SetLocalScale({2, 2, 2});

    // The swap happens in the middle of a hierarchy, so the links from the parent above and from
    // the child below must both point to the new transform.
    RectTransform& rect = o.UseTransform<RectTransform>();
    EXPECT_EQ(&o.GetTransform(), &rect);
    EXPECT_EQ(rect.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(rect.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(rect.Parent(), &parent.GetTransform());
    EXPECT_EQ(child.GetTransform().Parent(), &rect);
    // Fatal, because the next line reads child 0; a count of one also shows that the replaced
    // transform is no longer listed beside the new one.
    ASSERT_EQ(parent.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(&parent.GetTransform().GetChild(0), &rect);
    EXPECT_EQ(&o.UseTransform<RectTransform>(), &rect);  // a second call keeps it
}

}  // namespace
}  // namespace Engine
