/*
 * Forwards each poll to the current input system, looked up anew on every call, so nothing here
 * outlives a change of system. Each query tests for a missing system before using it and has its
 * own fallback.
 */
#include "engine/input/Input.h"

#include <stdexcept>

namespace Engine {

bool Input::GetKey(Key key) {
    InputSystem* s = InputSystem::Current();
    return s != nullptr && s->Keys().GetKey(key);
}

bool Input::GetKeyDown(Key key) {
    InputSystem* s = InputSystem::Current();
    return s != nullptr && s->Keys().GetKeyDown(key);
}

bool Input::GetKeyUp(Key key) {
    InputSystem* s = InputSystem::Current();
    return s != nullptr && s->Keys().GetKeyUp(key);
}

int Input::TouchCount() {
    InputSystem* s = InputSystem::Current();
    return s != nullptr ? s->Touches().TouchCount() : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* s = InputSystem::Current();
    // A missing system counts as having no touches, so a loop bounded by TouchCount() does not
    // reach the throw.
    if (s == nullptr || index < 0 || index >= s->Touches().TouchCount()) {
        throw std::out_of_range("no touch " + std::to_string(index));
    }
    return s->Touches().GetTouch(index);
}

DeviceOrientation Input::Orientation() {
    InputSystem* s = InputSystem::Current();
    return s != nullptr ? s->Orientation() : DeviceOrientation::Unknown;
}

bool Input::XRDisplayEnabled() {
    InputSystem* s = InputSystem::Current();
    // A missing system answers true, unlike the key queries, so callers then follow their headset
    // path.
    return s == nullptr || s->XR().displayEnabled;
}

bool Input::XRDeviceActive() {
    InputSystem* s = InputSystem::Current();
    return s == nullptr || s->XR().deviceActive;
}

}  // namespace Engine
