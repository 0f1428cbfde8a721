#pragma once
// An action map: a named list of actions and the bindings that feed them. Maps are made
// by their asset (InputActionAsset::FromJson) and enabled and disabled as a whole.
//
// An enabled map joins the current input system (InputSystem::Current()) and is updated
// by it once per frame; with no input system it stays enabled but nothing moves. The map
// resolves its bindings to controls on enabling and again whenever devices come or go or
// its asset's binding mask or device restriction changes.

#include "engine/input/InputAction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputActionAsset;
class InputSystem;

class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name, std::string id);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }
    InputActionAsset& Asset() const { return *asset; }

    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions; }
    const std::vector<InputBinding>& Bindings() const { return bindings; }

    // By name (without regard to case) or id; none when missing, or InputNotFoundError
    // when throwIfNotFound is set.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    void Enable();
    void Disable();
    bool IsEnabled() const { return enabled; }

private:
    friend class InputActionAsset;
    friend class InputAction;
    friend class InputSystem;

    InputAction& AddAction(std::string actionName, InputActionType type, std::string actionId,
                           std::string expectedControlType, bool initialStateCheck);
    void AddBinding(InputBinding binding, InputDetail::ParsedBinding parsed);

    InputSystem* SystemForResolution() const;
    bool NeedsResolve() const;
    void Resolve();
    void Process();
    // The input system is going away.
    void Detach(InputSystem& leaving);

    InputActionAsset* asset;
    std::string name;
    std::string id;
    std::vector<std::unique_ptr<InputAction>> actions;
    std::vector<InputBinding> bindings;
    std::vector<InputDetail::ParsedBinding> parsed;

    bool enabled = false;
    bool processing = false;
    InputSystem* system = nullptr;          // the system the map is registered with
    InputSystem* resolvedSystem = nullptr;  // the system whose controls the bindings point at
    uint64_t resolvedDeviceVersion = 0;
    uint64_t resolvedSettingsVersion = 0;
    bool resolvedOnce = false;
};

}  // namespace Engine
