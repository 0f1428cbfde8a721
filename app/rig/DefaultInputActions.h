#pragma once
// The system's input action set: each instance builds its own live copy of the action
// asset "Default Input Actions" from the asset text (assetJson), finds its four maps and
// 35 actions by name once, and gives typed access to them through one wrapper per map.
// Every other operation of the action collection passes straight to the asset.
//
// Maps and actions: HMD (Position, Rotation); LeftHand and RightHand (Position, Rotation,
// Select, Activate, "UI Press", "Haptic Device", "Teleport Select", "Teleport Mode
// Activate", "Teleport Mode Cancel", Turn, Move, "Rotate Anchor", "Translate Anchor",
// Joystick); General (Menu, DragPosition, Drag, DragVelocity, DragPose). Positions are
// metres and velocities metres per second in the headset's tracking space.
//
// A set starts disabled. Each set has its own asset, so two sets have separate actions,
// enable states and subscriptions while both receive the same device input. Per map one
// callback object of the map's interface may be registered for all of the map's actions
// (AddCallbacks, RemoveCallbacks, SetCallbacks); a subscription is the pair (object,
// operation), so these never touch subscriptions made directly on an action.
// Used on the main thread only.

#include "engine/input/InputActionAsset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class DefaultInputActions;
struct DefaultInputActionsTestAccess;

// Callback objects of one map: one operation per action, in map order, each called with
// the action's started, performed and cancelled notifications.
class IHMDActions {
public:
    virtual ~IHMDActions() = default;
    virtual void OnPosition(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnRotation(const Engine::InputAction::CallbackContext& context) = 0;
};

class ILeftHandActions {
public:
    virtual ~ILeftHandActions() = default;
    virtual void OnPosition(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnRotation(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnSelect(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnActivate(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnUIPress(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnHapticDevice(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnTeleportSelect(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnTeleportModeActivate(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnTeleportModeCancel(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnTurn(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnMove(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnRotateAnchor(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnTranslateAnchor(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnJoystick(const Engine::InputAction::CallbackContext& context) = 0;
};

class IRightHandActions {
public:
    virtual ~IRightHandActions() = default;
    virtual void OnPosition(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnRotation(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnSelect(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnActivate(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnUIPress(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnHapticDevice(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnTeleportSelect(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnTeleportModeActivate(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnTeleportModeCancel(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnTurn(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnMove(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnRotateAnchor(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnTranslateAnchor(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnJoystick(const Engine::InputAction::CallbackContext& context) = 0;
};

class IGeneralActions {
public:
    virtual ~IGeneralActions() = default;
    virtual void OnMenu(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnDragPosition(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnDrag(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnDragVelocity(const Engine::InputAction::CallbackContext& context) = 0;
    virtual void OnDragPose(const Engine::InputAction::CallbackContext& context) = 0;
};

// A light handle on the map HMD of one set; every copy addresses the same map.
class HMDActions {
public:
    explicit HMDActions(DefaultInputActions& wrapper) : m_Wrapper(&wrapper) {}

    Engine::InputAction& Position() const;
    Engine::InputAction& Rotation() const;

    Engine::InputActionMap& Get() const;
    explicit operator Engine::InputActionMap&() const { return Get(); }
    void Enable() const;
    void Disable() const;
    bool enabled() const;

    // Registers the object for every action of the map (started, performed and cancelled);
    // nothing for none or an object already registered.
    void AddCallbacks(IHMDActions* instance) const;
    // Unregisters an object that was registered; nothing otherwise.
    void RemoveCallbacks(IHMDActions* instance) const;
    // Replaces every registered object by this one (none: no object).
    void SetCallbacks(IHMDActions* instance) const;

private:
    void UnregisterCallbacks(IHMDActions* instance) const;

    DefaultInputActions* m_Wrapper;
};

// A light handle on the map LeftHand of one set; every copy addresses the same map.
class LeftHandActions {
public:
    explicit LeftHandActions(DefaultInputActions& wrapper) : m_Wrapper(&wrapper) {}

    Engine::InputAction& Position() const;
    Engine::InputAction& Rotation() const;
    Engine::InputAction& Select() const;
    Engine::InputAction& Activate() const;
    Engine::InputAction& UIPress() const;
    Engine::InputAction& HapticDevice() const;
    Engine::InputAction& TeleportSelect() const;
    Engine::InputAction& TeleportModeActivate() const;
    Engine::InputAction& TeleportModeCancel() const;
    Engine::InputAction& Turn() const;
    Engine::InputAction& Move() const;
    Engine::InputAction& RotateAnchor() const;
    Engine::InputAction& TranslateAnchor() const;
    Engine::InputAction& Joystick() const;

    Engine::InputActionMap& Get() const;
    explicit operator Engine::InputActionMap&() const { return Get(); }
    void Enable() const;
    void Disable() const;
    bool enabled() const;

    // Registers the object for every action of the map (started, performed and cancelled);
    // nothing for none or an object already registered.
    void AddCallbacks(ILeftHandActions* instance) const;
    // Unregisters an object that was registered; nothing otherwise.
    void RemoveCallbacks(ILeftHandActions* instance) const;
    // Replaces every registered object by this one (none: no object).
    void SetCallbacks(ILeftHandActions* instance) const;

private:
    void UnregisterCallbacks(ILeftHandActions* instance) const;

    DefaultInputActions* m_Wrapper;
};

// A light handle on the map RightHand of one set; every copy addresses the same map.
class RightHandActions {
public:
    explicit RightHandActions(DefaultInputActions& wrapper) : m_Wrapper(&wrapper) {}

    Engine::InputAction& Position() const;
    Engine::InputAction& Rotation() const;
    Engine::InputAction& Select() const;
    Engine::InputAction& Activate() const;
    Engine::InputAction& UIPress() const;
    Engine::InputAction& HapticDevice() const;
    Engine::InputAction& TeleportSelect() const;
    Engine::InputAction& TeleportModeActivate() const;
    Engine::InputAction& TeleportModeCancel() const;
    Engine::InputAction& Turn() const;
    Engine::InputAction& Move() const;
    Engine::InputAction& RotateAnchor() const;
    Engine::InputAction& TranslateAnchor() const;
    Engine::InputAction& Joystick() const;

    Engine::InputActionMap& Get() const;
    explicit operator Engine::InputActionMap&() const { return Get(); }
    void Enable() const;
    void Disable() const;
    bool enabled() const;

    // Registers the object for every action of the map (started, performed and cancelled);
    // nothing for none or an object already registered.
    void AddCallbacks(IRightHandActions* instance) const;
    // Unregisters an object that was registered; nothing otherwise.
    void RemoveCallbacks(IRightHandActions* instance) const;
    // Replaces every registered object by this one (none: no object).
    void SetCallbacks(IRightHandActions* instance) const;

private:
    void UnregisterCallbacks(IRightHandActions* instance) const;

    DefaultInputActions* m_Wrapper;
};

// A light handle on the map General of one set; every copy addresses the same map.
class GeneralActions {
public:
    explicit GeneralActions(DefaultInputActions& wrapper) : m_Wrapper(&wrapper) {}

    Engine::InputAction& Menu() const;
    Engine::InputAction& DragPosition() const;
    Engine::InputAction& Drag() const;
    Engine::InputAction& DragVelocity() const;
    Engine::InputAction& DragPose() const;

    Engine::InputActionMap& Get() const;
    explicit operator Engine::InputActionMap&() const { return Get(); }
    void Enable() const;
    void Disable() const;
    bool enabled() const;

    // Registers the object for every action of the map (started, performed and cancelled);
    // nothing for none or an object already registered.
    void AddCallbacks(IGeneralActions* instance) const;
    // Unregisters an object that was registered; nothing otherwise.
    void RemoveCallbacks(IGeneralActions* instance) const;
    // Replaces every registered object by this one (none: no object).
    void SetCallbacks(IGeneralActions* instance) const;

private:
    void UnregisterCallbacks(IGeneralActions* instance) const;

    DefaultInputActions* m_Wrapper;
};

class DefaultInputActions : public Engine::IInputActionCollection {
public:
    // The asset "Default Input Actions" in the input-action asset format, version 1.
    static const std::string_view assetJson;

    // Builds the asset and finds every map and action; a missing one throws
    // Engine::InputNotFoundError.
    DefaultInputActions();
    ~DefaultInputActions() override;
    DefaultInputActions(const DefaultInputActions&) = delete;
    DefaultInputActions& operator=(const DefaultInputActions&) = delete;

    // The set's own asset; throws std::logic_error after Dispose.
    Engine::InputActionAsset& asset() const;

    HMDActions HMD() { return HMDActions(*this); }
    LeftHandActions LeftHand() { return LeftHandActions(*this); }
    RightHandActions RightHand() { return RightHandActions(*this); }
    GeneralActions General() { return GeneralActions(*this); }

    // The schemes "Generic XR Controller", "Continuous Move" and "Noncontinuous Move",
    // looked up by name on first use; std::out_of_range when the asset lacked one.
    Engine::InputControlScheme GenericXRControllerScheme();
    Engine::InputControlScheme ContinuousMoveScheme();
    Engine::InputControlScheme NoncontinuousMoveScheme();

    std::vector<Engine::InputBinding> bindings() const override;
    Engine::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const override;
    int FindBinding(const Engine::InputBinding& bindingMask, Engine::InputAction*& action) const override;
    std::optional<Engine::InputBinding> bindingMask() const override;
    void bindingMask(std::optional<Engine::InputBinding> value) override;
    std::optional<std::vector<Engine::InputDevice*>> devices() const override;
    void devices(std::optional<std::vector<Engine::InputDevice*>> value) override;
    std::span<const Engine::InputControlScheme> controlSchemes() const override;
    bool Contains(const Engine::InputAction* action) const override;
    void Enable() override;
    void Disable() override;
    std::span<Engine::InputAction* const> GetEnumerator() const override;
    // Destroys the asset; the set's maps and actions must not be used afterwards.
    void Dispose();

private:
    friend class HMDActions;
    friend class LeftHandActions;
    friend class RightHandActions;
    friend class GeneralActions;
    friend struct DefaultInputActionsTestAccess;

    static Engine::InputControlScheme SchemeAt(const Engine::InputActionAsset& asset, int32_t index);

    std::unique_ptr<Engine::InputActionAsset> ownedAsset;
    Engine::InputActionMap* m_HMD = nullptr;
    std::vector<IHMDActions*> m_HMDActionsCallbackInterfaces;
    Engine::InputAction* m_HMD_Position = nullptr;
    Engine::InputAction* m_HMD_Rotation = nullptr;
    Engine::InputActionMap* m_LeftHand = nullptr;
    std::vector<ILeftHandActions*> m_LeftHandActionsCallbackInterfaces;
    Engine::InputAction* m_LeftHand_Position = nullptr;
    Engine::InputAction* m_LeftHand_Rotation = nullptr;
    Engine::InputAction* m_LeftHand_Select = nullptr;
    Engine::InputAction* m_LeftHand_Activate = nullptr;
    Engine::InputAction* m_LeftHand_UIPress = nullptr;
    Engine::InputAction* m_LeftHand_HapticDevice = nullptr;
    Engine::InputAction* m_LeftHand_TeleportSelect = nullptr;
    Engine::InputAction* m_LeftHand_TeleportModeActivate = nullptr;
    Engine::InputAction* m_LeftHand_TeleportModeCancel = nullptr;
    Engine::InputAction* m_LeftHand_Turn = nullptr;
    Engine::InputAction* m_LeftHand_Move = nullptr;
    Engine::InputAction* m_LeftHand_RotateAnchor = nullptr;
    Engine::InputAction* m_LeftHand_TranslateAnchor = nullptr;
    Engine::InputAction* m_LeftHand_Joystick = nullptr;
    Engine::InputActionMap* m_RightHand = nullptr;
    std::vector<IRightHandActions*> m_RightHandActionsCallbackInterfaces;
    Engine::InputAction* m_RightHand_Position = nullptr;
    Engine::InputAction* m_RightHand_Rotation = nullptr;
    Engine::InputAction* m_RightHand_Select = nullptr;
    Engine::InputAction* m_RightHand_Activate = nullptr;
    Engine::InputAction* m_RightHand_UIPress = nullptr;
    Engine::InputAction* m_RightHand_HapticDevice = nullptr;
    Engine::InputAction* m_RightHand_TeleportSelect = nullptr;
    Engine::InputAction* m_RightHand_TeleportModeActivate = nullptr;
    Engine::InputAction* m_RightHand_TeleportModeCancel = nullptr;
    Engine::InputAction* m_RightHand_Turn = nullptr;
    Engine::InputAction* m_RightHand_Move = nullptr;
    Engine::InputAction* m_RightHand_RotateAnchor = nullptr;
    Engine::InputAction* m_RightHand_TranslateAnchor = nullptr;
    Engine::InputAction* m_RightHand_Joystick = nullptr;
    Engine::InputActionMap* m_General = nullptr;
    std::vector<IGeneralActions*> m_GeneralActionsCallbackInterfaces;
    Engine::InputAction* m_General_Menu = nullptr;
    Engine::InputAction* m_General_DragPosition = nullptr;
    Engine::InputAction* m_General_Drag = nullptr;
    Engine::InputAction* m_General_DragVelocity = nullptr;
    Engine::InputAction* m_General_DragPose = nullptr;
    int32_t m_GenericXRControllerSchemeIndex = -1;
    int32_t m_ContinuousMoveSchemeIndex = -1;
    int32_t m_NoncontinuousMoveSchemeIndex = -1;
};
