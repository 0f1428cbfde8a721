#pragma once
// Small helpers on input actions.

namespace Engine {
class InputAction;
}

namespace ExtensionUtility {

class Extensions {
public:
    // Whether an action counts as pressed: it was performed in this frame, or it is in
    // its performed phase, or its value read as a float is 0.5 or more. False for none.
    // Reading the value of an action whose value is not a float throws
    // Engine::InputValueTypeError.
    static bool IsPressed(const Engine::InputAction* action);
};

}  // namespace ExtensionUtility
