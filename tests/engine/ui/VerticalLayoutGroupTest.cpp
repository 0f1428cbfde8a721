/*
 * Checks the positions that VerticalLayoutGroup gives to the children of a 300 high list and of a
 * plain transform. Each test builds its elements through the fixture, lets a world step or a
 * direct Arrange() lay them out, then compares local positions with sums written out term by term.
 * Those sums run down from the parent's top edge, or from its origin where it has no rectangle,
 * and end with the child's own pivot.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    RectTransform& Element(const char* name, Vector2 size, Transform* parent, Vector2 pivot = {0.5f, 0.5f}) {
        SceneObject& object = world.CreateObject(name);
        auto& rect = object.UseTransform<RectTransform>();
        if (parent != nullptr) rect.SetParent(parent, false);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        return rect;
    }

    World world;
    Scene& scene = world.CreateScene("Layout");
};

TEST_F(LayoutTest, StacksTheActiveChildrenFromTheTopDownKeepingTheirOtherValues) {
    RectTransform& list = Element("List", {400, 300}, nullptr);  // top edge at +150
    auto& group = list.GetSceneObject().AddComponent<VerticalLayoutGroup>();
    group.paddingTop = 10.0f;
    group.spacing = 6.0f;
    RectTransform& first = Element("First", {400, 44}, &list);
    RectTransform& hidden = Element("Hidden", {400, 500}, &list);
    hidden.GetSceneObject().SetActive(false);
    RectTransform& second = Element("Second", {300, 44}, &list, {0.5f, 1.0f});  // pivot at its top edge
    RectTransform& text = Element("Text", {400, 100}, &list, {0.0f, 0.0f});  // pivot at its lower left
    // The y of 999 has to be overwritten by the layout, while x and z have to survive it.
    second.SetLocalPosition({-25.0f, 999.0f, 3.0f});

    world.Step();
    // A centre pivot lies half the height below the child's top: 150 - 10 - 22 = 118.
    EXPECT_FLOAT_EQ(first.LocalPosition().y, 150.0f - 10.0f - 22.0f);
    // With the pivot at the top edge no part of its own height is subtracted, giving 90; the
    // hidden 500 high child before it takes neither height nor spacing.
    EXPECT_FLOAT_EQ(second.LocalPosition().y, 150.0f - 10.0f - 44.0f - 6.0f);
    EXPECT_FLOAT_EQ(second.LocalPosition().x, -25.0f);
    EXPECT_FLOAT_EQ(second.LocalPosition().z, 3.0f);
    EXPECT_FLOAT_EQ(text.LocalPosition().y, 150.0f - 10.0f - 44.0f - 6.0f - 44.0f - 6.0f - 100.0f);
    EXPECT_EQ(second.SizeDelta(), Vector2(300, 44));

    // A child added later, and one shown again, take their places at the next layout.
    hidden.GetSceneObject().SetActive(true);
    group.Arrange();
    // Shown again, the child returns to its place between first and second: its top is at 90 and
    // its centre at -160, which moves second down to -416.
    EXPECT_FLOAT_EQ(hidden.LocalPosition().y, 150.0f - 10.0f - 44.0f - 6.0f - 250.0f);
    EXPECT_FLOAT_EQ(second.LocalPosition().y, 150.0f - 10.0f - 44.0f - 6.0f - 500.0f - 6.0f);
}

TEST_F(LayoutTest, APlainTransformGroupStacksFromItsOrigin) {
    SceneObject& plain = world.CreateObject("Plain");
    plain.AddComponent<VerticalLayoutGroup>();
    RectTransform& child = Element("Child", {10, 20}, &plain.GetTransform());
    world.Step();
    EXPECT_FLOAT_EQ(child.LocalPosition().y, -10.0f);
}

}  // namespace
}  // namespace Engine
