#pragma once
// The operations that an action asset, and any set built on one, offers over its actions.

#include "engine/input/InputBinding.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

class InputAction;
class InputDevice;

class IInputActionCollection {
public:
    virtual ~IInputActionCollection() = default;

    // Every binding of every map, in asset order.
    virtual std::vector<InputBinding> bindings() const = 0;
    // By "Map/Action", by action name (first map that has it) or by id; none when missing,
    // or InputNotFoundError when throwIfNotFound is set.
    virtual InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const = 0;
    // The first binding, in asset order, that the mask matches: its index among its
    // action's bindings, and the action; -1 and none when no binding matches.
    virtual int FindBinding(const InputBinding& bindingMask, InputAction*& action) const = 0;
    // Only bindings that the mask matches are used (composites are judged by their parts).
    virtual std::optional<InputBinding> bindingMask() const = 0;
    virtual void bindingMask(std::optional<InputBinding> mask) = 0;
    // Only controls of these devices are used; none: every device.
    virtual std::optional<std::vector<InputDevice*>> devices() const = 0;
    virtual void devices(std::optional<std::vector<InputDevice*>> list) = 0;
    virtual std::span<const InputControlScheme> controlSchemes() const = 0;
    virtual bool Contains(const InputAction* action) const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    // Every action, map by map in asset order.
    virtual std::span<InputAction* const> GetEnumerator() const = 0;

    auto begin() const { return GetEnumerator().begin(); }
    auto end() const { return GetEnumerator().end(); }
};

}  // namespace Engine
