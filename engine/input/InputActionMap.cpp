/*
 * Keeps a map's actions pointed at the right controls and passes enabling, disabling and per-frame
 * processing on to them. Whether the controls are still current is judged by comparing the input
 * system, its device version and the asset's settings version with those noted at the last
 * resolve. Two system pointers are kept apart: one for registration, which ends on disabling, and
 * one for the resolved controls, which outlives it.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"

namespace Engine {

InputActionMap::InputActionMap(InputActionAsset& owner, std::string mapName, std::string mapId)
    : asset(&owner), name(std::move(mapName)), id(std::move(mapId)) {}

// The two steps are independent: a map that was disabled has no registration left, but the system
// it was resolved against may still have it noted.
InputActionMap::~InputActionMap() {
    if (system != nullptr) system->UnregisterMap(*this);
    if (resolvedSystem != nullptr) resolvedSystem->Forget(*this);
}

// All names are tried before any id, so an action whose name equals another action's id is the one
// found.
InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& action : actions) {
        if (InputNameEquals(action->Name(), nameOrId)) return action.get();
    }
    for (const auto& action : actions) {
        if (InputIdEquals(action->Id(), nameOrId)) return action.get();
    }
    if (throwIfNotFound) {
        throw InputNotFoundError("Cannot find action '" + std::string(nameOrId) + "' in map '" + name + "'");
    }
    return nullptr;
}

InputAction& InputActionMap::AddAction(std::string actionName, InputActionType type, std::string actionId,
                                       std::string expectedControlType, bool initialStateCheck) {
    actions.push_back(std::make_unique<InputAction>(*this, std::move(actionName), type, std::move(actionId),
                                                    std::move(expectedControlType), initialStateCheck));
    return *actions.back();
}

// bindings and parsed grow together, so one index serves both. A negative entry.action means that
// no action owns the entry; otherwise the action must already have been added.
void InputActionMap::AddBinding(InputBinding binding, InputDetail::ParsedBinding entry) {
    int index = static_cast<int>(bindings.size());
    if (entry.action >= 0) actions[static_cast<size_t>(entry.action)]->bindingIndices.push_back(index);
    bindings.push_back(std::move(binding));
    parsed.push_back(std::move(entry));
}

void InputActionMap::Enable() {
    if (enabled) return;
    enabled = true;
    system = InputSystem::Current();
    if (system != nullptr) system->RegisterMap(*this);
    // While Process() runs, the resolve is skipped; the noted versions stay old, so NeedsResolve()
    // goes on returning true.
    if (NeedsResolve() && !processing) Resolve();
    for (const auto& action : actions) {
        // Tested before each action, so the loop ends if the map gets disabled while its actions
        // are being enabled.
        if (!enabled) break;
        action->Enable();
    }
}

void InputActionMap::Disable() {
    if (!enabled) return;
    // Cleared first, so a nested Disable() returns at once and the loops in Enable() and Process()
    // stop. resolvedSystem is kept, which lets a later Enable() skip resolving if nothing has
    // changed.
    enabled = false;
    for (const auto& action : actions) action->Disable();
    if (system != nullptr) system->UnregisterMap(*this);
    system = nullptr;
}

InputSystem* InputActionMap::SystemForResolution() const { return system != nullptr ? system : InputSystem::Current(); }

bool InputActionMap::NeedsResolve() const {
    const InputSystem* s = SystemForResolution();
    // Without a system the version counts as 0, the same value Resolve() notes, so such a map is
    // not resolved over and over.
    uint64_t devices = s != nullptr ? s->DeviceVersion() : 0;
    return !resolvedOnce || resolvedSystem != s || resolvedDeviceVersion != devices ||
           resolvedSettingsVersion != asset->settingsVersion;
}

void InputActionMap::Resolve() {
    InputSystem* s = SystemForResolution();
    if (resolvedSystem != s) {
        // The old system must drop the map before the pointer to it is overwritten.
        if (resolvedSystem != nullptr) resolvedSystem->Forget(*this);
        if (s != nullptr) s->NoteResolved(*this);
        resolvedSystem = s;
    }
    resolvedOnce = true;
    resolvedDeviceVersion = s != nullptr ? s->DeviceVersion() : 0;
    resolvedSettingsVersion = asset->settingsVersion;
    for (const auto& action : actions) action->Resolve(s);
}

void InputActionMap::Process() {
    processing = true;
    // Every action is refreshed before the first one is processed, so none is processed while a
    // later one still waits for its refresh.
    for (const auto& action : actions) action->Refresh();
    for (const auto& action : actions) {
        if (!enabled) break;
        action->Process(false);
    }
    processing = false;
}

// Registration and resolution are checked separately, as either may belong to another system. The
// enabled flag stays as it is, and clearing resolvedOnce forces a new resolve.
void InputActionMap::Detach(InputSystem& leaving) {
    if (system == &leaving) system = nullptr;
    if (resolvedSystem != &leaving) return;
    resolvedSystem = nullptr;
    // The controls belong to the system that is going away.
    resolvedOnce = false;
    for (const auto& action : actions) {
        action->sources.clear();
        action->seenDevices.clear();
        action->driver = InputAction::noDriver;
        action->defaultState = InputActionPhase::Waiting;
        action->activeControl = nullptr;
        if (action->IsInProgress()) action->phase = InputActionPhase::Waiting;
    }
}

}  // namespace Engine
