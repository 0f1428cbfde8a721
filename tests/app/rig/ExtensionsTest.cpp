/*
 * Checks when Extensions::IsPressed counts an input action as pressed: by its value, by a trigger
 * in the current frame, or by the performed phase. The fixture binds one value action to the right
 * trigger, and Settle brings it to a value with the trigger already past, so that the value alone
 * decides. The last test uses DefaultInputActions instead, for the null, button and vector cases.
 */
#include "app/rig/Extensions.h"

#include "app/rig/DefaultInputActions.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using ExtensionUtility::Extensions;

class IsPressed : public ::testing::Test {
protected:
    // The initialisers depend on this order: input is built on world, right comes from input, and
    // squeeze refers into asset.
    Engine::World world;
    Engine::InputSystem input{world};
    Engine::InputDevice& right = *input.RightHand();
    std::unique_ptr<Engine::InputActionAsset> asset = Engine::InputActionAsset::FromJson(R"json({"maps": [{"name": "M",
        "actions": [{"name": "Squeeze", "type": "Value", "initialStateCheck": true}],
        "bindings": [{"action": "Squeeze", "path": "<XRController>{RightHand}/trigger"}]}]})json");
    Engine::InputAction& squeeze = *asset->FindAction("Squeeze");

    void SetUp() override { asset->Enable(); }
    // Sets the value, then lets a frame pass so that it is neither triggered nor performed.
    void Settle(float value) {
        right.Set("trigger", value);
        world.Step(0.02f);
        // The first step takes in the new value and may trigger the action, as 0.1 does below; the
        // second brings no change, so the trigger is over.
        world.Step(0.02f);
        ASSERT_FALSE(squeeze.Triggered());
        ASSERT_NE(squeeze.Phase(), Engine::InputActionPhase::Performed);
    }
};

TEST_F(IsPressed, ValueAtHalfCountsAndJustBelowDoesNot) {
    Settle(0.5f);
    EXPECT_TRUE(Extensions::IsPressed(&squeeze));
    Settle(0.49f);
    EXPECT_FALSE(Extensions::IsPressed(&squeeze));
}

TEST_F(IsPressed, TriggeredInThisFrameCountsWhateverTheValue) {
    // 0.1 is below the half that the value needs, so a true result can come from the trigger
    // alone.
    right.Set("trigger", 0.1f);
    world.Step(0.02f);
    EXPECT_TRUE(squeeze.Triggered());
    EXPECT_TRUE(Extensions::IsPressed(&squeeze));
}

TEST(IsPressedOfTheSet, NoneButtonsAndVectors) {
    Engine::World world;
    Engine::InputSystem input{world};
    DefaultInputActions set;
    set.Enable();
    EXPECT_FALSE(Extensions::IsPressed(nullptr));
    EXPECT_FALSE(Extensions::IsPressed(&set.General().Menu()));
    input.RightHand()->Set("gripPressed", true);
    world.Step(0.02f);
    EXPECT_TRUE(Extensions::IsPressed(&set.General().Drag())) << "pressed in this frame";
    world.Step(0.02f);
    EXPECT_TRUE(Extensions::IsPressed(&set.General().Drag())) << "held: the performed phase";
    EXPECT_THROW(Extensions::IsPressed(&set.General().DragPosition()), Engine::InputValueTypeError);
}

}  // namespace
