#pragma once
// Input devices and their layouts.
//
// A device is built from a layout, a named list of controls; a layout may extend a base
// layout, and a device of a derived layout also answers to its base ("<XRController>"
// matches a "ViveController"). Usages tag a device with its role ("LeftHand",
// "RightHand"). Layout, usage and control names are matched without regard to case.
//
// Layouts:
//   XRController   devicePosition, deviceVelocity, deviceAngularVelocity (Vector3, m and
//                  m/s in tracking space), deviceRotation (Quaternion), pointerPosition
//                  (Vector3) and pointerRotation (Quaternion): the aim pose, where the
//                  controller's pointing ray starts and which way it runs (+Z), isTracked,
//                  grip, trigger (Axis 0..1), gripPressed, triggerPressed, primaryButton,
//                  secondaryButton, menuButton (Button), primary2DAxis, joystick, touchpad,
//                  trackpad (Vector2 -1..1), primary2DAxisClick, joystickClicked,
//                  thumbstickClicked, touchpadClicked, touchpadClick, trackpadClicked,
//                  trackpadPressed (Button)
//   ViveController XRController plus devicePose (Pose)
//   XRHMD          devicePosition, centerEyePosition (Vector3), deviceRotation,
//                  centerEyeRotation (Quaternion), isTracked
//   WMRHMD         XRHMD
//
// Values are written by code (tests) or by the desktop device simulator and are seen by
// actions at the next input update.

#include "engine/input/InputControl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputDevice {
public:
    // Throws InputNotFoundError for a layout that does not exist.
    InputDevice(int id, std::string_view layout, std::vector<std::string> usages, std::string name);
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    static bool LayoutExists(std::string_view layout);

    int Id() const { return id; }
    const std::string& Name() const { return name; }
    const std::string& Layout() const { return layout; }
    const std::vector<std::string>& Usages() const { return usages; }
    // Whether the device's layout is the given one or derives from it.
    bool IsOfLayout(std::string_view layoutName) const;
    bool HasUsage(std::string_view usage) const;

    const std::vector<std::unique_ptr<InputControl>>& Controls() const { return controls; }
    // A control by its path below the device ("gripPressed", "devicePose/velocity").
    InputControl* FindControl(std::string_view path) const;
    // The same; throws InputNotFoundError when missing.
    InputControl& Control(std::string_view path) const;

    // Writes a control's value; throws InputValueTypeError when the type does not fit.
    void Set(std::string_view control, float value);
    void Set(std::string_view control, bool pressed);
    void Set(std::string_view control, const Vector2& value);
    void Set(std::string_view control, const Vector3& value);
    void Set(std::string_view control, const Quaternion& value);
    void Set(std::string_view control, const Pose& value);
    void Set(InputControl& control, const InputValue& value);

    const std::vector<float>& State() const { return state; }
    // Grows by one with every write that changes a value.
    uint64_t StateVersion() const { return stateVersion; }

private:
    friend class InputControl;

    void AddControl(InputControl* parent, std::vector<std::unique_ptr<InputControl>>& list, std::string_view name,
                    InputControlType type, int offset);

    int id;
    std::string layout;
    std::vector<std::string> usages;
    std::string name;
    std::vector<std::string> layoutChain;  // the layout, then its bases
    std::vector<std::unique_ptr<InputControl>> controls;
    std::vector<float> state;
    uint64_t stateVersion = 1;
};

// Case-insensitive comparison of names.
bool InputNameEquals(std::string_view a, std::string_view b);

}  // namespace Engine
