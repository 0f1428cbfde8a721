#pragma once
// An action asset: maps of actions with their bindings, and control schemes, read from
// the JSON text of the asset format, version 1:
//
//   { "version": 1, "name": "...",
//     "maps": [ { "name", "id",
//                 "actions":  [ { "name", "type": "Value"|"Button"|"PassThrough", "id",
//                                 "expectedControlType", "processors", "interactions",
//                                 "initialStateCheck" } ],
//                 "bindings": [ { "name", "id", "path", "interactions", "processors",
//                                 "groups", "action", "isComposite",
//                                 "isPartOfComposite" } ] } ],
//     "controlSchemes": [ { "name", "bindingGroup",
//                           "devices": [ { "devicePath", "isOptional", "isOR" } ] } ] }
//
// Ids are GUID texts; a missing id is made up. An asset owns its maps, actions and
// bindings; destroying it ends its maps at once, without notifications.

#include "engine/input/InputActionCollection.h"
#include "engine/input/InputActionMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputActionAsset final : public IInputActionCollection {
public:
    // Builds a new asset. A text that is not a valid asset throws InputAssetError whose
    // message names the origin (or the asset's name) and what is wrong.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, std::string_view origin = {});

    ~InputActionAsset() override;
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& Name() const { return name; }
    const std::vector<std::unique_ptr<InputActionMap>>& ActionMaps() const { return maps; }
    // By name (without regard to case) or id.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // The index of a scheme in controlSchemes(), -1 when missing.
    int FindControlSchemeIndex(std::string_view schemeName) const;
    std::optional<InputControlScheme> FindControlScheme(std::string_view schemeName) const;
    // Whether any map is enabled.
    bool IsEnabled() const;
    // Whether a device may feed the bindings (the device restriction).
    bool AllowsDevice(const InputDevice& device) const;

    std::vector<InputBinding> bindings() const override;
    InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const override;
    int FindBinding(const InputBinding& mask, InputAction*& action) const override;
    std::optional<InputBinding> bindingMask() const override { return mask; }
    void bindingMask(std::optional<InputBinding> value) override;
    std::optional<std::vector<InputDevice*>> devices() const override;
    void devices(std::optional<std::vector<InputDevice*>> list) override;
    std::span<const InputControlScheme> controlSchemes() const override { return schemes; }
    bool Contains(const InputAction* action) const override;
    void Enable() override;
    void Disable() override;
    std::span<InputAction* const> GetEnumerator() const override { return allActions; }

private:
    friend class InputActionMap;
    friend class InputAction;
    struct Reader;

    InputActionAsset() = default;
    bool PassesMask(const InputBinding& binding) const;
    void SettingsChanged();

    std::string name;
    std::vector<std::unique_ptr<InputActionMap>> maps;
    std::vector<InputAction*> allActions;
    std::vector<InputControlScheme> schemes;
    std::optional<InputBinding> mask;
    std::optional<std::vector<int>> deviceIds;
    uint64_t settingsVersion = 1;
};

}  // namespace Engine
