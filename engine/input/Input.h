#pragma once
// Quick reads of the current input system's keys, touches, orientation and XR flags, for
// components that poll them. With no input system: no keys, no touches, orientation
// Unknown, and the XR flags of a headset (both set).

#include "engine/input/InputSystem.h"

namespace Engine {

class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static int TouchCount();
    // Throws std::out_of_range for an index not below TouchCount().
    static Touch GetTouch(int index);
    static DeviceOrientation Orientation();
    static bool XRDisplayEnabled();
    static bool XRDeviceActive();
};

}  // namespace Engine
