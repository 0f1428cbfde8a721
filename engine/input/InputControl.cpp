/*
 * Reads typed values out of the float array that a device keeps for all its controls. A control
 * holds no value itself, only its type and the offset of its first float, so a read gives whatever
 * the device state holds at that moment.
 */
#include "engine/input/InputControl.h"

#include "engine/input/InputDevice.h"

namespace Engine {

const char* InputControlTypeName(InputControlType type) {
    switch (type) {
        case InputControlType::Button:
            return "Button";
        case InputControlType::Axis:
            return "Axis";
        case InputControlType::Vec2:
            return "Vector2";
        case InputControlType::Vec3:
            return "Vector3";
        case InputControlType::Quat:
            return "Quaternion";
        case InputControlType::Pose:
            return "Pose";
    }
    return "Button";
}

// Buttons and axes share one value type, a single float, so a value written for one also fits the
// other.
InputValueType ValueTypeOf(InputControlType type) {
    switch (type) {
        case InputControlType::Button:
        case InputControlType::Axis:
            return InputValueType::Float;
        case InputControlType::Vec2:
            return InputValueType::Vec2;
        case InputControlType::Vec3:
            return InputValueType::Vec3;
        case InputControlType::Quat:
            return InputValueType::Quat;
        case InputControlType::Pose:
            return InputValueType::Pose;
    }
    return InputValueType::None;
}

InputControl::InputControl(InputDevice& owner, InputControl* parentControl, std::string controlName,
                           InputControlType controlType, int stateOffset)
    : device(&owner), parent(parentControl), name(std::move(controlName)), type(controlType), offset(stateOffset) {}

InputControl* InputControl::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (InputNameEquals(child->name, childName)) return child.get();
    }
    return nullptr;
}

// Builds the path from the outermost control inwards; only that one adds the device name. The y
// child of "trackpad" on a device named "Left" gives "/Left/trackpad/y".
std::string InputControl::Path() const {
    std::string path = parent != nullptr ? parent->Path() : "/" + device->Name();
    return path + "/" + name;
}

InputValue InputControl::ReadValue() const {
    InputValue value;
    ReadInto(value);
    return value;
}

void InputControl::ReadInto(InputValue& value) const {
    // The type has to be set before Size() is asked, since it decides how many floats are copied.
    // Elements of data beyond that size keep their earlier contents.
    value.type = ValueTypeOf(type);
    const float* state = device->state.data() + offset;
    int size = value.Size();
    for (int i = 0; i < size; ++i) value.data[static_cast<size_t>(i)] = state[i];
}

float InputControl::ReadFloat() const {
    // Single floats are read straight from the state; the other types need the whole value to work
    // out their actuation.
    if (type == InputControlType::Button || type == InputControlType::Axis) {
        return device->state[static_cast<size_t>(offset)];
    }
    return ReadValue().Actuation();
}

}  // namespace Engine
