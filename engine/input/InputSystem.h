#pragma once
// The input system: devices, touches, keys, the device orientation, the XR flags, and the
// update of every enabled action map. It takes part in the world's frame loop: its
// BeginFrame is one input update (see engine/scene/World.h), so action notifications
// arrive on the main thread before the frame's Start and Update steps, and "performed in
// this frame" means performed in that update.
//
// A world has at most one input system, made after the world and destroyed before it;
// Current() is the one of the current world. On creation it adds the standard XR
// devices: a headset ("XRHMD") and two controllers ("XRController" with the usages
// LeftHand and RightHand).
//
// One update, in order: the desktop simulator applies the submitted desktop state (when
// the runtime submitted one), the keyboard and the touches move to the new frame, then
// every enabled map, in the order they were enabled, processes its actions.

#include "engine/input/DesktopInput.h"
#include "engine/input/DeviceSimulator.h"
#include "engine/input/InputDevice.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Touchscreen.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputActionAsset;
class InputActionMap;
struct ControlPath;

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// "Unknown", "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "FaceUp",
// "FaceDown".
const char* DeviceOrientationName(DeviceOrientation orientation);

// Whether a headset is in use: an XR display enabled (false on a phone) and an XR device
// active. The desktop chooses them with --device headset|phone (headset by default).
struct XRSettings {
    bool displayEnabled = true;
    bool deviceActive = true;
};

class InputSystem final : public WorldSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input system of the current world; none without a world or system.
    static InputSystem* Current();

    void BeginFrame() override { Update(); }
    // One input update.
    void Update();
    // Number of updates so far; the current frame's update has this number.
    int64_t UpdateCount() const { return updateCount; }

    // ---- devices
    // Throws InputNotFoundError for an unknown layout.
    InputDevice& AddDevice(std::string_view layout, std::vector<std::string> usages = {}, std::string name = {});
    void RemoveDevice(InputDevice& device);
    const std::vector<std::unique_ptr<InputDevice>>& Devices() const { return devices; }
    InputDevice* FindDevice(int id) const;
    // The standard XR devices; none once removed.
    InputDevice* Headset() const { return FindDevice(headsetId); }
    InputDevice* LeftHand() const { return FindDevice(leftHandId); }
    InputDevice* RightHand() const { return FindDevice(rightHandId); }

    // ---- touches, keys, orientation, XR flags
    Keyboard& Keys() { return keyboard; }
    const Keyboard& Keys() const { return keyboard; }
    Touchscreen& Touches() { return touchscreen; }
    const Touchscreen& Touches() const { return touchscreen; }
    DeviceOrientation Orientation() const { return orientation; }
    void SetOrientation(DeviceOrientation value) { orientation = value; }
    XRSettings& XR() { return xr; }
    const XRSettings& XR() const { return xr; }
    // Headset: both XR flags set; phone: both clear.
    void SetHeadsetMode(bool headset);

    // ---- desktop
    // The window's state for the next update; the runtime calls this once per frame.
    void SubmitDesktopInput(const DesktopInputState& state);
    // The last submitted state (none until the runtime submitted one).
    const DesktopInputState* LastDesktopInput() const { return desktop ? &*desktop : nullptr; }
    DeviceSimulator& Simulator() { return simulator; }

    // ---- used by action maps
    uint64_t DeviceVersion() const { return deviceVersion; }
    // Appends the controls that a path names on the devices that the asset admits.
    void MatchControls(const ControlPath& path, const InputActionAsset& asset,
                       std::vector<const InputControl*>& out) const;

private:
    friend class InputActionMap;
    void RegisterMap(InputActionMap& map);
    void UnregisterMap(InputActionMap& map);
    // Maps whose bindings point at this system's controls.
    void NoteResolved(InputActionMap& map);
    void Forget(InputActionMap& map);
    // Re-resolves the enabled maps and frees removed devices.
    void FlushRemovedDevices();

    World& world;
    int64_t updateCount = 0;
    std::vector<std::unique_ptr<InputDevice>> devices;
    int nextDeviceId = 1;
    uint64_t deviceVersion = 1;
    int headsetId = 0;
    int leftHandId = 0;
    int rightHandId = 0;
    std::vector<InputActionMap*> maps;  // enabled maps; none marks a slot freed during an update
    std::vector<InputActionMap*> resolvedMaps;
    bool updatingMaps = false;
    std::vector<std::unique_ptr<InputDevice>> removedDevices;  // freed after the update
    Keyboard keyboard;
    Touchscreen touchscreen;
    DeviceOrientation orientation = DeviceOrientation::Unknown;
    XRSettings xr;
    DeviceSimulator simulator;
    std::optional<DesktopInputState> desktop;
};

}  // namespace Engine
