/*
 * Tests an input action three ways, stopping at the first that holds.
 */
#include "app/rig/Extensions.h"

#include "engine/input/InputAction.h"

namespace ExtensionUtility {

bool Extensions::IsPressed(const Engine::InputAction* action) {
    if (action == nullptr) return false;
    if (action->Triggered()) return true;
    if (action->Phase() == Engine::InputActionPhase::Performed) return true;
    // Reached only when both tests above fail; 0.5 itself counts.
    return action->ReadValue<float>() >= 0.5f;
}

}  // namespace ExtensionUtility
