/*
 * Builds input devices from a table of layouts and stores their values. The constructor follows a
 * layout's chain of bases, gives each top-level control its own range in one float array, and lets
 * child controls point into their parent's range. Writes go through the Set overloads, which find
 * the control by path and end in one checked write; that write raises stateVersion only when a
 * float really changes, so readers can tell whether anything is new.
 */
#include "engine/input/InputDevice.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

struct LayoutControl {
    const char* name;
    InputControlType type;
};

// A layout has its base's controls followed by its own. The base must name another entry of the
// table and be an empty text, not null, when there is none, because the constructor reads its
// first character.
struct LayoutEntry {
    const char* name;
    const char* base;  // empty: none
    std::vector<LayoutControl> controls;
};

const std::vector<LayoutEntry>& Layouts() {
    using T = InputControlType;
    // The order of the controls fixes their offsets in the state. In XRHMD, devicePosition takes
    // floats 0 to 2, deviceRotation 3 to 6, centerEyePosition 7 to 9, centerEyeRotation 10 to 13
    // and isTracked 14.
    static const std::vector<LayoutEntry> layouts = {
        {"XRController",
         "",
         {{"devicePosition", T::Vec3},
          {"deviceRotation", T::Quat},
          {"deviceVelocity", T::Vec3},
          {"deviceAngularVelocity", T::Vec3},
          {"pointerPosition", T::Vec3},
          {"pointerRotation", T::Quat},
          {"isTracked", T::Button},
          {"grip", T::Axis},
          {"gripPressed", T::Button},
          {"trigger", T::Axis},
          {"triggerPressed", T::Button},
          {"primaryButton", T::Button},
          {"secondaryButton", T::Button},
          {"menuButton", T::Button},
          {"primary2DAxis", T::Vec2},
          {"joystick", T::Vec2},
          {"touchpad", T::Vec2},
          {"trackpad", T::Vec2},
          {"primary2DAxisClick", T::Button},
          {"joystickClicked", T::Button},
          {"thumbstickClicked", T::Button},
          {"touchpadClicked", T::Button},
          {"touchpadClick", T::Button},
          {"trackpadClicked", T::Button},
          {"trackpadPressed", T::Button}}},
        {"ViveController", "XRController", {{"devicePose", T::Pose}}},
        {"XRHMD",
         "",
         {{"devicePosition", T::Vec3},
          {"deviceRotation", T::Quat},
          {"centerEyePosition", T::Vec3},
          {"centerEyeRotation", T::Quat},
          {"isTracked", T::Button}}},
        {"WMRHMD", "XRHMD", {}},
    };
    return layouts;
}

// The table is built once and not changed afterwards, so the returned pointer stays valid.
const LayoutEntry* FindLayout(std::string_view name) {
    for (const LayoutEntry& layout : Layouts()) {
        if (InputNameEquals(layout.name, name)) return &layout;
    }
    return nullptr;
}

[[noreturn]] void WrongType(const InputControl& control, InputValueType given) {
    throw InputValueTypeError("cannot write a value of type " + std::string(InputValueTypeName(given)) +
                              " to the control " + control.Path() + " of type " + InputControlTypeName(control.Type()));
}

}  // namespace

// Compares byte by byte. The casts to unsigned char are needed because std::tolower is undefined
// for negative values other than EOF, which a plain char may hold.
bool InputNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool InputDevice::LayoutExists(std::string_view layout) { return FindLayout(layout) != nullptr; }

// Throws InputNotFoundError for an unknown layout. The controls keep a pointer to this device, so
// they rely on it staying at the same address.
InputDevice::InputDevice(int deviceId, std::string_view layoutName, std::vector<std::string> deviceUsages,
                         std::string deviceName)
    : id(deviceId), usages(std::move(deviceUsages)), name(std::move(deviceName)) {
    const LayoutEntry* found = FindLayout(layoutName);
    if (found == nullptr) throw InputNotFoundError("Cannot find input device layout '" + std::string(layoutName) + "'");
    // Takes the table's spelling, whatever case the caller used; it also becomes the device name
    // when none is given.
    layout = found->name;
    if (name.empty()) name = layout;

    std::vector<const LayoutEntry*> chain;
    // Runs from the layout itself to its root base: "ViveController" gives ViveController, then
    // XRController. IsOfLayout() searches the same names, so a derived device also counts as its
    // base.
    for (const LayoutEntry* l = found; l != nullptr; l = *l->base != '\0' ? FindLayout(l->base) : nullptr) {
        chain.push_back(l);
        layoutChain.emplace_back(l->name);
    }
    int offset = 0;
    // Walked backwards so that base controls come first and have the same offsets in every derived
    // layout. XRController fills floats 0 to 42, so ViveController's devicePose starts at 43.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const LayoutControl& c : (*it)->controls) {
            // Only top-level controls advance the offset; the children created inside this call
            // reuse their parent's floats.
            AddControl(nullptr, controls, c.name, c.type, offset);
            offset += InputValueSize(ValueTypeOf(c.type));
        }
    }
    state.assign(static_cast<size_t>(offset), 0.0f);
    // Rotations start at identity (w = 1).
    std::vector<InputControl*> stack;
    // Children have to be visited too, because a pose holds its rotation as a child. For the
    // devicePose at 43, the rotation starts at 46 and its w is float 49.
    for (auto& c : controls) stack.push_back(c.get());
    while (!stack.empty()) {
        InputControl* c = stack.back();
        stack.pop_back();
        if (c->type == InputControlType::Quat) state[static_cast<size_t>(c->offset) + 3] = 1.0f;
        for (auto& child : c->children) stack.push_back(child.get());
    }
}

// Adds a control and, for vectors and poses, its children, which are views of the same floats. The
// reference to the new control stays good if the list grows, since the list holds pointers.
void InputDevice::AddControl(InputControl* parent, std::vector<std::unique_ptr<InputControl>>& list,
                             std::string_view controlName, InputControlType type, int offset) {
    list.push_back(std::make_unique<InputControl>(*this, parent, std::string(controlName), type, offset));
    InputControl& control = *list.back();
    using T = InputControlType;
    switch (type) {
        case T::Vec2:
            AddControl(&control, control.children, "x", T::Axis, offset);
            AddControl(&control, control.children, "y", T::Axis, offset + 1);
            break;
        case T::Vec3:
            AddControl(&control, control.children, "x", T::Axis, offset);
            AddControl(&control, control.children, "y", T::Axis, offset + 1);
            AddControl(&control, control.children, "z", T::Axis, offset + 2);
            break;
        case T::Pose:
            // A pose lies in the state as position, rotation, velocity, angular velocity and the
            // tracked flag, at 0, 3, 7, 10 and 13 from its start. These offsets must agree with
            // the float order of a pose InputValue, which is copied to and from the state as one
            // run.
            AddControl(&control, control.children, "position", T::Vec3, offset);
            AddControl(&control, control.children, "rotation", T::Quat, offset + 3);
            AddControl(&control, control.children, "velocity", T::Vec3, offset + 7);
            AddControl(&control, control.children, "angularVelocity", T::Vec3, offset + 10);
            AddControl(&control, control.children, "isTracked", T::Button, offset + 13);
            break;
        case T::Button:
        case T::Axis:
        case T::Quat:
            break;
    }
}

bool InputDevice::IsOfLayout(std::string_view layoutName) const {
    return std::any_of(layoutChain.begin(), layoutChain.end(),
                       [&](const std::string& l) { return InputNameEquals(l, layoutName); });
}

bool InputDevice::HasUsage(std::string_view usage) const {
    return std::any_of(usages.begin(), usages.end(), [&](const std::string& u) { return InputNameEquals(u, usage); });
}

// Goes down one level per segment, so "devicePose/position/x" takes three rounds. An empty path
// finds nothing, and a leading slash fails because it makes an empty first segment; the text from
// InputControl::Path() therefore cannot be passed in as it is.
InputControl* InputDevice::FindControl(std::string_view path) const {
    const std::vector<std::unique_ptr<InputControl>>* level = &controls;
    InputControl* found = nullptr;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        // With a slash at the very end the rest is empty and the loop stops, so "grip/" finds the
        // same control as "grip".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        found = nullptr;
        for (const auto& c : *level) {
            if (InputNameEquals(c->name, segment)) {
                found = c.get();
                break;
            }
        }
        if (found == nullptr) return nullptr;
        level = &found->children;
    }
    return found;
}

// The throwing form of FindControl(), through which the Set overloads that take a path report a
// wrong one.
InputControl& InputDevice::Control(std::string_view path) const {
    InputControl* c = FindControl(path);
    if (c == nullptr)
        throw InputNotFoundError("Cannot find control '" + std::string(path) + "' on device '" + name + "'");
    return *c;
}

void InputDevice::Set(std::string_view control, float value) { Set(Control(control), InputValue::Of(value)); }
// A press is stored as the float 1 or 0, on either side of InputControl::pressPoint. Axis controls
// accept it as well, since they have the same value type.
void InputDevice::Set(std::string_view control, bool pressed) {
    Set(Control(control), InputValue::Of(pressed ? 1.0f : 0.0f));
}
void InputDevice::Set(std::string_view control, const Vector2& value) { Set(Control(control), InputValue::Of(value)); }
void InputDevice::Set(std::string_view control, const Vector3& value) { Set(Control(control), InputValue::Of(value)); }
void InputDevice::Set(std::string_view control, const Quaternion& value) {
    Set(Control(control), InputValue::Of(value));
}
void InputDevice::Set(std::string_view control, const Pose& value) { Set(Control(control), InputValue::Of(value)); }

// Both checks come before the first write, so a refused value leaves the state untouched. Types
// must agree exactly: a Vector3 is not cut down to fit a Vec2 control.
void InputDevice::Set(InputControl& control, const InputValue& value) {
    if (control.device != this) throw InputValueTypeError("the control " + control.Path() + " is not on " + name);
    if (value.type != ValueTypeOf(control.type)) WrongType(control, value.type);
    bool changed = false;
    for (int i = 0; i < value.Size(); ++i) {
        // Parents and children share these slots, so writing "trackpad/x" also changes what
        // "trackpad" reads, and the other way round.
        float& slot = state[static_cast<size_t>(control.offset) + static_cast<size_t>(i)];
        float v = value.data[static_cast<size_t>(i)];
        // Compared as floats, so a NaN counts as a change on every write, while -0 written over 0
        // does not.
        if (slot != v) {
            slot = v;
            changed = true;
        }
    }
    // Goes up by one at most per call, however many floats differ.
    if (changed) ++stateVersion;
}

}  // namespace Engine
