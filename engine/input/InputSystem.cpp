/*
 * Owns the input devices and runs the per-frame update that feeds them and then the enabled action
 * maps. Maps hold pointers to controls of these devices, and most of the care here goes into
 * keeping those pointers valid. A removed device leaves the device list at once but is freed only
 * after the enabled maps have resolved again. Changes to the map list during an update are
 * arranged so that the running loop neither skips nor repeats a map.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputPath.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

const char* DeviceOrientationName(DeviceOrientation orientation) {
    switch (orientation) {
        case DeviceOrientation::Unknown:
            return "Unknown";
        case DeviceOrientation::Portrait:
            return "Portrait";
        case DeviceOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case DeviceOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case DeviceOrientation::LandscapeRight:
            return "LandscapeRight";
        case DeviceOrientation::FaceUp:
            return "FaceUp";
        case DeviceOrientation::FaceDown:
            return "FaceDown";
    }
    return "Unknown";
}

InputSystem::InputSystem(World& owner) : world(owner) {
    // Checked before anything is added, so a second system fails without touching the world.
    // Registration comes last, once the three devices exist.
    if (world.FindSystem<InputSystem>() != nullptr) throw std::logic_error("the world has an input system already");
    headsetId = AddDevice("XRHMD", {}, "XR HMD").Id();
    leftHandId = AddDevice("XRController", {"LeftHand"}, "XR Controller (LeftHand)").Id();
    rightHandId = AddDevice("XRController", {"RightHand"}, "XR Controller (RightHand)").Id();
    world.AddSystem(this);
}

InputSystem::~InputSystem() {
    world.RemoveSystem(this);
    // A map can be resolved without being enabled, so both lists are joined, without duplicates,
    // and each map is detached once. Working on a copy keeps the loop valid if a map takes itself
    // out of the lists while detaching.
    std::vector<InputActionMap*> attached = resolvedMaps;
    for (InputActionMap* map : maps) {
        if (map != nullptr && std::find(attached.begin(), attached.end(), map) == attached.end())
            attached.push_back(map);
    }
    for (InputActionMap* map : attached) map->Detach(*this);
    maps.clear();
    resolvedMaps.clear();
}

InputSystem* InputSystem::Current() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().FindSystem<InputSystem>();
}

void InputSystem::Update() {
    ++updateCount;
    const Clock& clock = world.GetClock();
    // The submitted state stays set, so without a new one the next update applies it again.
    if (desktop) simulator.Apply(*desktop, clock.unscaledDeltaTime, *this);
    keyboard.Update();
    touchscreen.Update(clock.unscaledTime);

    updatingMaps = true;
    size_t count = maps.size();  // maps enabled during the update start with the next one
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each time, because a map enabled by a callback may make the vector
        // reallocate.
        InputActionMap* map = maps[i];
        if (map == nullptr) continue;
        // Resolving comes first so that Process works on current controls.
        if (map->NeedsResolve()) map->Resolve();
        map->Process();
    }
    updatingMaps = false;
    // The empty slots go before the flush, and the flag is already clear, so maps can again be
    // erased directly.
    maps.erase(std::remove(maps.begin(), maps.end(), nullptr), maps.end());
    if (!removedDevices.empty()) FlushRemovedDevices();
}

InputDevice& InputSystem::AddDevice(std::string_view layout, std::vector<std::string> usages, std::string name) {
    // The id and version advance only after the device was made, so an unknown layout changes
    // neither. The returned reference survives growth of the list, as the vector holds pointers.
    devices.push_back(std::make_unique<InputDevice>(nextDeviceId, layout, std::move(usages), std::move(name)));
    ++nextDeviceId;
    ++deviceVersion;
    return *devices.back();
}

// A device that this system does not own is ignored. It leaves the list before any map resolves,
// so MatchControls cannot find it again.
void InputSystem::RemoveDevice(InputDevice& device) {
    auto it = std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return d.get() == &device; });
    if (it == devices.end()) return;
    removedDevices.push_back(std::move(*it));
    devices.erase(it);
    ++deviceVersion;
    // During an update the maps still hold the device's controls: keep it until the end.
    if (!updatingMaps) FlushRemovedDevices();
}

void InputSystem::FlushRemovedDevices() {
    for (InputActionMap* map : maps) {
        // Must come before the clear below, which destroys the controls that the old bindings
        // point to.
        if (map != nullptr) map->Resolve();
    }
    removedDevices.clear();
}

InputDevice* InputSystem::FindDevice(int id) const {
    for (const auto& d : devices) {
        if (d->Id() == id) return d.get();
    }
    return nullptr;
}

void InputSystem::SetHeadsetMode(bool headset) {
    xr.displayEnabled = headset;
    xr.deviceActive = headset;
}

void InputSystem::SubmitDesktopInput(const DesktopInputState& state) { desktop = state; }

// Adds to the output without clearing it, in the order the devices were added.
void InputSystem::MatchControls(const ControlPath& path, const InputActionAsset& asset,
                                std::vector<const InputControl*>& out) const {
    for (const auto& device : devices) {
        if (asset.AllowsDevice(*device)) path.MatchControls(*device, out);
    }
}

void InputSystem::RegisterMap(InputActionMap& map) {
    // Registering an enabled map again keeps its place and does not process it twice.
    if (std::find(maps.begin(), maps.end(), &map) == maps.end()) maps.push_back(&map);
}

void InputSystem::NoteResolved(InputActionMap& map) {
    if (std::find(resolvedMaps.begin(), resolvedMaps.end(), &map) == resolvedMaps.end()) resolvedMaps.push_back(&map);
}

void InputSystem::Forget(InputActionMap& map) {
    resolvedMaps.erase(std::remove(resolvedMaps.begin(), resolvedMaps.end(), &map), resolvedMaps.end());
}

void InputSystem::UnregisterMap(InputActionMap& map) {
    auto it = std::find(maps.begin(), maps.end(), &map);
    if (it == maps.end()) return;
    if (updatingMaps) {
        *it = nullptr;
    } else {
        maps.erase(it);
    }
}

}  // namespace Engine
