#pragma once
// One control of an input device: a button, an axis, a 2- or 3-vector, a rotation or a
// tracked pose. A control reads its value from its device's state; vector and pose
// controls have child controls ("x", "y", "z"; "position", "rotation", "velocity",
// "angularVelocity", "isTracked") that read parts of the same state.

#include "engine/input/InputValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputDevice;

enum class InputControlType { Button, Axis, Vec2, Vec3, Quat, Pose };

const char* InputControlTypeName(InputControlType type);
InputValueType ValueTypeOf(InputControlType type);

class InputControl {
public:
    // A button counts as pressed from this value on.
    static constexpr float pressPoint = 0.5f;

    InputControl(InputDevice& device, InputControl* parent, std::string name, InputControlType type, int offset);
    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;

    const std::string& Name() const { return name; }
    InputControlType Type() const { return type; }
    InputDevice& Device() const { return *device; }
    InputControl* Parent() const { return parent; }
    const std::vector<std::unique_ptr<InputControl>>& Children() const { return children; }
    // A child by name, matched without regard to case; none when missing.
    InputControl* FindChild(std::string_view childName) const;
    // "/<device name>/<control>/<child>".
    std::string Path() const;

    InputValue ReadValue() const;
    // The same into an existing value (no copy of the whole value).
    void ReadInto(InputValue& value) const;
    // A button's or axis's value; the magnitude for the other types.
    float ReadFloat() const;
    bool IsPressed() const { return ReadFloat() >= pressPoint; }

private:
    friend class InputDevice;

    InputDevice* device;
    InputControl* parent;
    std::string name;
    InputControlType type;
    int offset;  // first float of the value in the device state
    std::vector<std::unique_ptr<InputControl>> children;
};

}  // namespace Engine
