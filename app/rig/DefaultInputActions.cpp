/*
 * Wraps an input action asset built from JSON and lets listeners subscribe to its actions group by
 * group. The constructor resolves each map and action by name into plain pointers; HMDActions,
 * LeftHandActions, RightHandActions and GeneralActions read those pointers through their wrapper.
 * For each group a table pairs an action with a listener method, and the templates at the top
 * apply that table to the action's events and keep the list of registered listeners. Dispose
 * releases the asset and clears the pointers, after which the accessors throw.
 */
#include "app/rig/DefaultInputActions.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {

using Context = Engine::InputAction::CallbackContext;

// One row of a group's table: an action and the listener method that handles it. The listener is
// not part of the row, so one table serves whichever instance is passed to Subscribe or
// Unsubscribe.
template <class I>
struct Entry {
    Engine::InputAction* action;
    void (I::*operation)(const Context&);
};

// Dispose sets the action pointers to null; this turns a later use into a logic_error instead of a
// null dereference.
Engine::InputAction& Checked(Engine::InputAction* action) {
    if (action == nullptr) throw std::logic_error("DefaultInputActions used after Dispose");
    return *action;
}

// The same guard for the map pointers, which the groups' Get methods pass through.
Engine::InputActionMap& Checked(Engine::InputActionMap* map) {
    if (map == nullptr) throw std::logic_error("DefaultInputActions used after Dispose");
    return *map;
}

// Binds one method to all three events of its action, so a listener is called at start, perform
// and cancel and has to tell them apart by the context. A table of 14 actions makes 42
// subscriptions.
template <class I, size_t N>
void Subscribe(const std::array<Entry<I>, N>& entries, I* instance) {
    for (const Entry<I>& e : entries) {
        e.action->started.Add(instance, e.operation);
        e.action->performed.Add(instance, e.operation);
        e.action->canceled.Add(instance, e.operation);
    }
}

// Mirrors Subscribe event by event. The instance and method have to be the same pair that was
// added, which is why each group builds both calls from the same table function.
template <class I, size_t N>
void Unsubscribe(const std::array<Entry<I>, N>& entries, I* instance) {
    for (const Entry<I>& e : entries) {
        e.action->started.Remove(instance, e.operation);
        e.action->performed.Remove(instance, e.operation);
        e.action->canceled.Remove(instance, e.operation);
    }
}

// Registers a listener at most once: a second call with the same pointer returns early, so its
// methods do not run twice per event. The list stores plain pointers and takes no ownership, so a
// listener should be removed before it is destroyed.
template <class I, size_t N>
void Add(std::vector<I*>& list, I* instance, const std::array<Entry<I>, N>& entries) {
    if (instance == nullptr || std::find(list.begin(), list.end(), instance) != list.end()) return;
    list.push_back(instance);
    Subscribe(entries, instance);
}

// Takes the listener off the list only and leaves its subscriptions in place. The result tells the
// caller whether there is anything to unsubscribe; an unknown pointer gives false, and so does
// null, because Add never stores one.
template <class I>
bool Remove(std::vector<I*>& list, I* instance) {
    auto it = std::find(list.begin(), list.end(), instance);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- the set

DefaultInputActions::DefaultInputActions() {
    // The callback lists start empty and the scheme indices at -1 (see the fields).
    ownedAsset = Engine::InputActionAsset::FromJson(assetJson);
    // The true argument asks for an exception when a name is not found, so a mismatch between the
    // JSON and this code shows at construction and not at first use. The results point into
    // ownedAsset and own nothing.
    m_HMD = ownedAsset->FindActionMap("HMD", true);
    m_HMD_Position = m_HMD->FindAction("Position", true);
    m_HMD_Rotation = m_HMD->FindAction("Rotation", true);
    m_LeftHand = ownedAsset->FindActionMap("LeftHand", true);
    m_LeftHand_Position = m_LeftHand->FindAction("Position", true);
    m_LeftHand_Rotation = m_LeftHand->FindAction("Rotation", true);
    m_LeftHand_Select = m_LeftHand->FindAction("Select", true);
    m_LeftHand_Activate = m_LeftHand->FindAction("Activate", true);
    // The string is the name in the asset, with its spaces, while the field name has none.
    // Renaming an action in the asset needs the same change here.
    m_LeftHand_UIPress = m_LeftHand->FindAction("UI Press", true);
    m_LeftHand_HapticDevice = m_LeftHand->FindAction("Haptic Device", true);
    m_LeftHand_TeleportSelect = m_LeftHand->FindAction("Teleport Select", true);
    m_LeftHand_TeleportModeActivate = m_LeftHand->FindAction("Teleport Mode Activate", true);
    m_LeftHand_TeleportModeCancel = m_LeftHand->FindAction("Teleport Mode Cancel", true);
    m_LeftHand_Turn = m_LeftHand->FindAction("Turn", true);
    m_LeftHand_Move = m_LeftHand->FindAction("Move", true);
    m_LeftHand_RotateAnchor = m_LeftHand->FindAction("Rotate Anchor", true);
    m_LeftHand_TranslateAnchor = m_LeftHand->FindAction("Translate Anchor", true);
    m_LeftHand_Joystick = m_LeftHand->FindAction("Joystick", true);
    // The right hand repeats the left hand's fourteen action names. Each search goes through its
    // own map, so "Position" here is a different action from "Position" in LeftHand or HMD.
    m_RightHand = ownedAsset->FindActionMap("RightHand", true);
    m_RightHand_Position = m_RightHand->FindAction("Position", true);
    m_RightHand_Rotation = m_RightHand->FindAction("Rotation", true);
    m_RightHand_Select = m_RightHand->FindAction("Select", true);
    m_RightHand_Activate = m_RightHand->FindAction("Activate", true);
    m_RightHand_UIPress = m_RightHand->FindAction("UI Press", true);
    m_RightHand_HapticDevice = m_RightHand->FindAction("Haptic Device", true);
    m_RightHand_TeleportSelect = m_RightHand->FindAction("Teleport Select", true);
    m_RightHand_TeleportModeActivate = m_RightHand->FindAction("Teleport Mode Activate", true);
    m_RightHand_TeleportModeCancel = m_RightHand->FindAction("Teleport Mode Cancel", true);
    m_RightHand_Turn = m_RightHand->FindAction("Turn", true);
    m_RightHand_Move = m_RightHand->FindAction("Move", true);
    m_RightHand_RotateAnchor = m_RightHand->FindAction("Rotate Anchor", true);
    m_RightHand_TranslateAnchor = m_RightHand->FindAction("Translate Anchor", true);
    m_RightHand_Joystick = m_RightHand->FindAction("Joystick", true);
    // The last of the four maps; its five actions have names that do not occur in the other maps.
    m_General = ownedAsset->FindActionMap("General", true);
    m_General_Menu = m_General->FindAction("Menu", true);
    m_General_DragPosition = m_General->FindAction("DragPosition", true);
    m_General_Drag = m_General->FindAction("Drag", true);
    m_General_DragVelocity = m_General->FindAction("DragVelocity", true);
    m_General_DragPose = m_General->FindAction("DragPose", true);
}

// Listeners are not deleted with the set, since the callback lists hold plain pointers.
DefaultInputActions::~DefaultInputActions() = default;

// The forwarding methods below reach the asset through this check, so after Dispose they throw
// instead of following an empty pointer. The reference is mutable although the method is const.
Engine::InputActionAsset& DefaultInputActions::asset() const {
    if (!ownedAsset) throw std::logic_error("DefaultInputActions used after Dispose");
    return *ownedAsset;
}

// Returns a copy of the scheme after checking both ends of the range: with three schemes, 0 to 2
// pass, while -1 and 3 throw. The message carries the index that was refused.
Engine::InputControlScheme DefaultInputActions::SchemeAt(const Engine::InputActionAsset& source, int32_t index) {
    std::span<const Engine::InputControlScheme> schemes = source.controlSchemes();
    if (index < 0 || static_cast<size_t>(index) >= schemes.size()) {
        throw std::out_of_range("control scheme index " + std::to_string(index) + " is out of range");
    }
    return schemes[static_cast<size_t>(index)];
}

// Searches by name on the first call and reuses the index afterwards; -1 marks an index that is
// not known yet. If the search itself yields -1, SchemeAt throws and the next call searches again.
Engine::InputControlScheme DefaultInputActions::GenericXRControllerScheme() {
    if (m_GenericXRControllerSchemeIndex == -1) {
        m_GenericXRControllerSchemeIndex = asset().FindControlSchemeIndex("Generic XR Controller");
    }
    return SchemeAt(asset(), m_GenericXRControllerSchemeIndex);
}

// Uses the same caching with an index of its own. A cached index does not outlive the asset: after
// Dispose, asset() throws before the index is used.
Engine::InputControlScheme DefaultInputActions::ContinuousMoveScheme() {
    if (m_ContinuousMoveSchemeIndex == -1)
        m_ContinuousMoveSchemeIndex = asset().FindControlSchemeIndex("Continuous Move");
    return SchemeAt(asset(), m_ContinuousMoveSchemeIndex);
}

// Each scheme has a separate index field, so looking up one does not fill in the others.
Engine::InputControlScheme DefaultInputActions::NoncontinuousMoveScheme() {
    if (m_NoncontinuousMoveSchemeIndex == -1) {
        m_NoncontinuousMoveSchemeIndex = asset().FindControlSchemeIndex("Noncontinuous Move");
    }
    return SchemeAt(asset(), m_NoncontinuousMoveSchemeIndex);
}

// The bindings come back as a vector by value, so adding or removing elements in the result does
// not change the asset's own list.
std::vector<Engine::InputBinding> DefaultInputActions::bindings() const { return asset().bindings(); }

// The search covers the whole asset, and a bare name such as "Position" occurs in three maps. The
// group accessors avoid that ambiguity, as each is tied to one map.
Engine::InputAction* DefaultInputActions::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
    return asset().FindAction(actionNameOrId, throwIfNotFound);
}

// There are two results: the returned number and the action, which comes back through the
// reference parameter.
int DefaultInputActions::FindBinding(const Engine::InputBinding& mask, Engine::InputAction*& action) const {
    return asset().FindBinding(mask, action);
}

std::optional<Engine::InputBinding> DefaultInputActions::bindingMask() const { return asset().bindingMask(); }

// The overload with an argument is the setter. An empty optional is passed on as it is and stands
// for no mask.
void DefaultInputActions::bindingMask(std::optional<Engine::InputBinding> value) {
    asset().bindingMask(std::move(value));
}

std::optional<std::vector<Engine::InputDevice*>> DefaultInputActions::devices() const { return asset().devices(); }

// An empty optional and an empty vector are different values, and the difference reaches the asset
// unchanged.
void DefaultInputActions::devices(std::optional<std::vector<Engine::InputDevice*>> value) {
    asset().devices(std::move(value));
}

// A span does not own its elements, so it must not be kept beyond Dispose.
std::span<const Engine::InputControlScheme> DefaultInputActions::controlSchemes() const {
    return asset().controlSchemes();
}

bool DefaultInputActions::Contains(const Engine::InputAction* action) const { return asset().Contains(action); }

// Acts on the asset as a whole, whereas the Enable of a group such as HMDActions switches only
// that group's map.
void DefaultInputActions::Enable() { asset().Enable(); }

void DefaultInputActions::Disable() { asset().Disable(); }

std::span<Engine::InputAction* const> DefaultInputActions::GetEnumerator() const { return asset().GetEnumerator(); }

// Releases the asset and then clears each pointer into it, which is what lets Checked detect later
// use. A map or action added to the constructor needs a line here too, or its pointer would dangle
// and pass the check. A second call finds everything empty and changes nothing.
void DefaultInputActions::Dispose() {
    ownedAsset.reset();
    m_HMD = nullptr;
    m_HMD_Position = nullptr;
    m_HMD_Rotation = nullptr;
    m_LeftHand = nullptr;
    m_LeftHand_Position = nullptr;
    m_LeftHand_Rotation = nullptr;
    m_LeftHand_Select = nullptr;
    m_LeftHand_Activate = nullptr;
    m_LeftHand_UIPress = nullptr;
    m_LeftHand_HapticDevice = nullptr;
    m_LeftHand_TeleportSelect = nullptr;
    m_LeftHand_TeleportModeActivate = nullptr;
    m_LeftHand_TeleportModeCancel = nullptr;
    m_LeftHand_Turn = nullptr;
    m_LeftHand_Move = nullptr;
    m_LeftHand_RotateAnchor = nullptr;
    m_LeftHand_TranslateAnchor = nullptr;
    m_LeftHand_Joystick = nullptr;
    m_RightHand = nullptr;
    m_RightHand_Position = nullptr;
    m_RightHand_Rotation = nullptr;
    m_RightHand_Select = nullptr;
    m_RightHand_Activate = nullptr;
    m_RightHand_UIPress = nullptr;
    m_RightHand_HapticDevice = nullptr;
    m_RightHand_TeleportSelect = nullptr;
    m_RightHand_TeleportModeActivate = nullptr;
    m_RightHand_TeleportModeCancel = nullptr;
    m_RightHand_Turn = nullptr;
    m_RightHand_Move = nullptr;
    m_RightHand_RotateAnchor = nullptr;
    m_RightHand_TranslateAnchor = nullptr;
    m_RightHand_Joystick = nullptr;
    m_General = nullptr;
    m_General_Menu = nullptr;
    m_General_DragPosition = nullptr;
    m_General_Drag = nullptr;
    m_General_DragVelocity = nullptr;
    m_General_DragPose = nullptr;
}

// ---------------------------------------------------------------- HMD

namespace {

// The one place that says which IHMDActions method serves which action. Adding and removing both
// use it, so the two cannot drift apart.
std::array<Entry<IHMDActions>, 2> HMDEntries(Engine::InputAction& position, Engine::InputAction& rotation) {
    return {{{&position, &IHMDActions::OnPosition}, {&rotation, &IHMDActions::OnRotation}}};
}

}  // namespace

// The pointer is read from the wrapper at each call and not kept in the group, so a group obtained
// before Dispose still notices it.
Engine::InputAction& HMDActions::Position() const { return Checked(m_Wrapper->m_HMD_Position); }
Engine::InputAction& HMDActions::Rotation() const { return Checked(m_Wrapper->m_HMD_Rotation); }

// Enable, Disable and enabled below go through this method and therefore throw once the set is
// disposed.
Engine::InputActionMap& HMDActions::Get() const { return Checked(m_Wrapper->m_HMD); }

void HMDActions::Enable() const { Get().Enable(); }

void HMDActions::Disable() const { Get().Disable(); }

bool HMDActions::enabled() const { return Get().IsEnabled(); }

// A null listener returns before Position and Rotation are evaluated, so null is accepted even
// after Dispose. SetCallbacks relies on this when it is given null.
void HMDActions::AddCallbacks(IHMDActions* instance) const {
    if (instance == nullptr) return;
    // The table is built before Add runs; if the set is disposed, the accessors throw while the
    // list is still unchanged.
    Add(m_Wrapper->m_HMDActionsCallbackInterfaces, instance, HMDEntries(Position(), Rotation()));
}

// Removes the subscriptions only and does not touch the list, so that SetCallbacks can call it
// while walking that list. The callers in this group take care of the list themselves.
void HMDActions::UnregisterCallbacks(IHMDActions* instance) const {
    Unsubscribe(HMDEntries(Position(), Rotation()), instance);
}

// Unsubscribes only a listener that was on the list; for others, or for a second removal, nothing
// happens.
void HMDActions::RemoveCallbacks(IHMDActions* instance) const {
    if (Remove(m_Wrapper->m_HMDActionsCallbackInterfaces, instance)) UnregisterCallbacks(instance);
}

// Makes the given listener the only one. With A and B registered, passing B unsubscribes both and
// then adds B again; passing null leaves the group without listeners.
void HMDActions::SetCallbacks(IHMDActions* instance) const {
    std::vector<IHMDActions*>& list = m_Wrapper->m_HMDActionsCallbackInterfaces;
    // RemoveCallbacks would erase from the list being iterated and invalidate the loop, so the
    // subscriptions are dropped first and the list is emptied afterwards.
    for (IHMDActions* registered : list) UnregisterCallbacks(registered);
    // The list has to be empty before AddCallbacks: a listener still on it would count as a
    // duplicate and be left without subscriptions.
    list.clear();
    AddCallbacks(instance);
}

// ---------------------------------------------------------------- LeftHand

namespace {

// All fourteen parameters have the same type, so the compiler cannot notice a swapped pair: with
// turn and move exchanged in a call, OnTurn would receive the Move action. The calls in
// AddCallbacks and UnregisterCallbacks must keep this order.
std::array<Entry<ILeftHandActions>, 14> LeftHandEntries(
    Engine::InputAction& position, Engine::InputAction& rotation, Engine::InputAction& select,
    Engine::InputAction& activate, Engine::InputAction& uIPress, Engine::InputAction& hapticDevice,
    Engine::InputAction& teleportSelect, Engine::InputAction& teleportModeActivate,
    Engine::InputAction& teleportModeCancel, Engine::InputAction& turn, Engine::InputAction& move,
    Engine::InputAction& rotateAnchor, Engine::InputAction& translateAnchor, Engine::InputAction& joystick) {
    // The number of rows has to match the 14 in the return type. Fewer rows would still compile
    // and leave null actions at the end, which Subscribe would dereference.
    return {{{&position, &ILeftHandActions::OnPosition},
             {&rotation, &ILeftHandActions::OnRotation},
             {&select, &ILeftHandActions::OnSelect},
             {&activate, &ILeftHandActions::OnActivate},
             {&uIPress, &ILeftHandActions::OnUIPress},
             {&hapticDevice, &ILeftHandActions::OnHapticDevice},
             {&teleportSelect, &ILeftHandActions::OnTeleportSelect},
             {&teleportModeActivate, &ILeftHandActions::OnTeleportModeActivate},
             {&teleportModeCancel, &ILeftHandActions::OnTeleportModeCancel},
             {&turn, &ILeftHandActions::OnTurn},
             {&move, &ILeftHandActions::OnMove},
             {&rotateAnchor, &ILeftHandActions::OnRotateAnchor},
             {&translateAnchor, &ILeftHandActions::OnTranslateAnchor},
             {&joystick, &ILeftHandActions::OnJoystick}}};
}

}  // namespace

// The left-hand accessors return the live action or throw; they never hand out null, so callers
// need no check of their own.
Engine::InputAction& LeftHandActions::Position() const { return Checked(m_Wrapper->m_LeftHand_Position); }
Engine::InputAction& LeftHandActions::Rotation() const { return Checked(m_Wrapper->m_LeftHand_Rotation); }
Engine::InputAction& LeftHandActions::Select() const { return Checked(m_Wrapper->m_LeftHand_Select); }
Engine::InputAction& LeftHandActions::Activate() const { return Checked(m_Wrapper->m_LeftHand_Activate); }
Engine::InputAction& LeftHandActions::UIPress() const { return Checked(m_Wrapper->m_LeftHand_UIPress); }
Engine::InputAction& LeftHandActions::HapticDevice() const { return Checked(m_Wrapper->m_LeftHand_HapticDevice); }
Engine::InputAction& LeftHandActions::TeleportSelect() const { return Checked(m_Wrapper->m_LeftHand_TeleportSelect); }
Engine::InputAction& LeftHandActions::TeleportModeActivate() const {
    return Checked(m_Wrapper->m_LeftHand_TeleportModeActivate);
}
Engine::InputAction& LeftHandActions::TeleportModeCancel() const {
    return Checked(m_Wrapper->m_LeftHand_TeleportModeCancel);
}
Engine::InputAction& LeftHandActions::Turn() const { return Checked(m_Wrapper->m_LeftHand_Turn); }
Engine::InputAction& LeftHandActions::Move() const { return Checked(m_Wrapper->m_LeftHand_Move); }
Engine::InputAction& LeftHandActions::RotateAnchor() const { return Checked(m_Wrapper->m_LeftHand_RotateAnchor); }
Engine::InputAction& LeftHandActions::TranslateAnchor() const { return Checked(m_Wrapper->m_LeftHand_TranslateAnchor); }
Engine::InputAction& LeftHandActions::Joystick() const { return Checked(m_Wrapper->m_LeftHand_Joystick); }

// Gives access to the left-hand map itself, for work on the group as a unit.
Engine::InputActionMap& LeftHandActions::Get() const { return Checked(m_Wrapper->m_LeftHand); }

// Switches the left-hand map alone; the right hand has its own map and its own Enable.
void LeftHandActions::Enable() const { Get().Enable(); }

void LeftHandActions::Disable() const { Get().Disable(); }

bool LeftHandActions::enabled() const { return Get().IsEnabled(); }

// Being registered and being enabled are separate: this subscribes the listener but does not
// enable the map.
void LeftHandActions::AddCallbacks(ILeftHandActions* instance) const {
    if (instance == nullptr) return;
    // The arguments follow the parameter order of LeftHandEntries exactly; a new action has to be
    // added there, here and in UnregisterCallbacks.
    Add(m_Wrapper->m_LeftHandActionsCallbackInterfaces, instance,
        LeftHandEntries(Position(), Rotation(), Select(), Activate(), UIPress(), HapticDevice(), TeleportSelect(),
                        TeleportModeActivate(), TeleportModeCancel(), Turn(), Move(), RotateAnchor(), TranslateAnchor(),
                        Joystick()));
}

// Builds the table afresh from the current actions, which works because a subscription is matched
// by listener and method and not by the table object.
void LeftHandActions::UnregisterCallbacks(ILeftHandActions* instance) const {
    Unsubscribe(LeftHandEntries(Position(), Rotation(), Select(), Activate(), UIPress(), HapticDevice(),
                                TeleportSelect(), TeleportModeActivate(), TeleportModeCancel(), Turn(), Move(),
                                RotateAnchor(), TranslateAnchor(), Joystick()),
                instance);
}

// The list decides: the fourteen actions are unsubscribed only when the listener was really
// registered with this group.
void LeftHandActions::RemoveCallbacks(ILeftHandActions* instance) const {
    if (Remove(m_Wrapper->m_LeftHandActionsCallbackInterfaces, instance)) UnregisterCallbacks(instance);
}

// Replaces the whole set of left-hand listeners; use AddCallbacks to keep the present ones.
void LeftHandActions::SetCallbacks(ILeftHandActions* instance) const {
    std::vector<ILeftHandActions*>& list = m_Wrapper->m_LeftHandActionsCallbackInterfaces;
    // The loop leaves the list's size alone, so its iterators stay valid until the clear that
    // follows.
    for (ILeftHandActions* registered : list) UnregisterCallbacks(registered);
    list.clear();
    AddCallbacks(instance);
}

// ---------------------------------------------------------------- RightHand

namespace {

// Has the same parameter order as LeftHandEntries but binds to IRightHandActions, a separate
// interface, so a class that listens to both hands is registered once with each group.
std::array<Entry<IRightHandActions>, 14> RightHandEntries(
    Engine::InputAction& position, Engine::InputAction& rotation, Engine::InputAction& select,
    Engine::InputAction& activate, Engine::InputAction& uIPress, Engine::InputAction& hapticDevice,
    Engine::InputAction& teleportSelect, Engine::InputAction& teleportModeActivate,
    Engine::InputAction& teleportModeCancel, Engine::InputAction& turn, Engine::InputAction& move,
    Engine::InputAction& rotateAnchor, Engine::InputAction& translateAnchor, Engine::InputAction& joystick) {
    // Each row ties an action to the method of the same name; a wrong pairing would compile, since
    // the methods share one signature.
    return {{{&position, &IRightHandActions::OnPosition},
             {&rotation, &IRightHandActions::OnRotation},
             {&select, &IRightHandActions::OnSelect},
             {&activate, &IRightHandActions::OnActivate},
             {&uIPress, &IRightHandActions::OnUIPress},
             {&hapticDevice, &IRightHandActions::OnHapticDevice},
             {&teleportSelect, &IRightHandActions::OnTeleportSelect},
             {&teleportModeActivate, &IRightHandActions::OnTeleportModeActivate},
             {&teleportModeCancel, &IRightHandActions::OnTeleportModeCancel},
             {&turn, &IRightHandActions::OnTurn},
             {&move, &IRightHandActions::OnMove},
             {&rotateAnchor, &IRightHandActions::OnRotateAnchor},
             {&translateAnchor, &IRightHandActions::OnTranslateAnchor},
             {&joystick, &IRightHandActions::OnJoystick}}};
}

}  // namespace

// These read the m_RightHand fields; a left-hand field used here by mistake would have the same
// type and compile.
Engine::InputAction& RightHandActions::Position() const { return Checked(m_Wrapper->m_RightHand_Position); }
Engine::InputAction& RightHandActions::Rotation() const { return Checked(m_Wrapper->m_RightHand_Rotation); }
Engine::InputAction& RightHandActions::Select() const { return Checked(m_Wrapper->m_RightHand_Select); }
Engine::InputAction& RightHandActions::Activate() const { return Checked(m_Wrapper->m_RightHand_Activate); }
Engine::InputAction& RightHandActions::UIPress() const { return Checked(m_Wrapper->m_RightHand_UIPress); }
Engine::InputAction& RightHandActions::HapticDevice() const { return Checked(m_Wrapper->m_RightHand_HapticDevice); }
Engine::InputAction& RightHandActions::TeleportSelect() const { return Checked(m_Wrapper->m_RightHand_TeleportSelect); }
Engine::InputAction& RightHandActions::TeleportModeActivate() const {
    return Checked(m_Wrapper->m_RightHand_TeleportModeActivate);
}
Engine::InputAction& RightHandActions::TeleportModeCancel() const {
    return Checked(m_Wrapper->m_RightHand_TeleportModeCancel);
}
Engine::InputAction& RightHandActions::Turn() const { return Checked(m_Wrapper->m_RightHand_Turn); }
Engine::InputAction& RightHandActions::Move() const { return Checked(m_Wrapper->m_RightHand_Move); }
Engine::InputAction& RightHandActions::RotateAnchor() const { return Checked(m_Wrapper->m_RightHand_RotateAnchor); }
Engine::InputAction& RightHandActions::TranslateAnchor() const {
    return Checked(m_Wrapper->m_RightHand_TranslateAnchor);
}
Engine::InputAction& RightHandActions::Joystick() const { return Checked(m_Wrapper->m_RightHand_Joystick); }

// Throws after Dispose through the map overload of Checked.
Engine::InputActionMap& RightHandActions::Get() const { return Checked(m_Wrapper->m_RightHand); }

// Affects the right-hand map only and leaves the registered listeners as they are.
void RightHandActions::Enable() const { Get().Enable(); }

void RightHandActions::Disable() const { Get().Disable(); }

bool RightHandActions::enabled() const { return Get().IsEnabled(); }

// The right-hand list is separate from the left-hand one, so the duplicate test covers this group
// alone.
void RightHandActions::AddCallbacks(IRightHandActions* instance) const {
    if (instance == nullptr) return;
    Add(m_Wrapper->m_RightHandActionsCallbackInterfaces, instance,
        RightHandEntries(Position(), Rotation(), Select(), Activate(), UIPress(), HapticDevice(), TeleportSelect(),
                         TeleportModeActivate(), TeleportModeCancel(), Turn(), Move(), RotateAnchor(),
                         TranslateAnchor(), Joystick()));
}

// Takes all 42 subscriptions of the listener away, three for each of the fourteen actions.
void RightHandActions::UnregisterCallbacks(IRightHandActions* instance) const {
    Unsubscribe(RightHandEntries(Position(), Rotation(), Select(), Activate(), UIPress(), HapticDevice(),
                                 TeleportSelect(), TeleportModeActivate(), TeleportModeCancel(), Turn(), Move(),
                                 RotateAnchor(), TranslateAnchor(), Joystick()),
                instance);
}

// The listener leaves the list first and loses its subscriptions second; the result of Remove
// links the two steps.
void RightHandActions::RemoveCallbacks(IRightHandActions* instance) const {
    if (Remove(m_Wrapper->m_RightHandActionsCallbackInterfaces, instance)) UnregisterCallbacks(instance);
}

// Runs in three steps whose order matters: unsubscribe the old listeners, empty the list, then add
// the new one, which may be one of the old.
void RightHandActions::SetCallbacks(IRightHandActions* instance) const {
    std::vector<IRightHandActions*>& list = m_Wrapper->m_RightHandActionsCallbackInterfaces;
    for (IRightHandActions* registered : list) UnregisterCallbacks(registered);
    list.clear();
    AddCallbacks(instance);
}

// ---------------------------------------------------------------- General

namespace {

// The smallest table after HMD: five rows, so a listener gets 15 subscriptions. Both callers pass
// the actions in this parameter order.
std::array<Entry<IGeneralActions>, 5> GeneralEntries(Engine::InputAction& menu, Engine::InputAction& dragPosition,
                                                     Engine::InputAction& drag, Engine::InputAction& dragVelocity,
                                                     Engine::InputAction& dragPose) {
    // The outer braces belong to std::array and its inner C array, the innermost to one Entry
    // each.
    return {{{&menu, &IGeneralActions::OnMenu},
             {&dragPosition, &IGeneralActions::OnDragPosition},
             {&drag, &IGeneralActions::OnDrag},
             {&dragVelocity, &IGeneralActions::OnDragVelocity},
             {&dragPose, &IGeneralActions::OnDragPose}}};
}

}  // namespace

// As in the other groups, each call checks the wrapper's current pointer, so a reference should be
// fetched again rather than kept beyond Dispose.
Engine::InputAction& GeneralActions::Menu() const { return Checked(m_Wrapper->m_General_Menu); }
Engine::InputAction& GeneralActions::DragPosition() const { return Checked(m_Wrapper->m_General_DragPosition); }
Engine::InputAction& GeneralActions::Drag() const { return Checked(m_Wrapper->m_General_Drag); }
Engine::InputAction& GeneralActions::DragVelocity() const { return Checked(m_Wrapper->m_General_DragVelocity); }
Engine::InputAction& GeneralActions::DragPose() const { return Checked(m_Wrapper->m_General_DragPose); }

// The map comes from the wrapper, so several GeneralActions values made for one wrapper act on the
// same map.
Engine::InputActionMap& GeneralActions::Get() const { return Checked(m_Wrapper->m_General); }

// Enables these five actions without touching the hand or HMD maps.
void GeneralActions::Enable() const { Get().Enable(); }

void GeneralActions::Disable() const { Get().Disable(); }

bool GeneralActions::enabled() const { return Get().IsEnabled(); }

// Adding a listener keeps those already registered, and each of them receives the events.
void GeneralActions::AddCallbacks(IGeneralActions* instance) const {
    if (instance == nullptr) return;
    Add(m_Wrapper->m_GeneralActionsCallbackInterfaces, instance,
        GeneralEntries(Menu(), DragPosition(), Drag(), DragVelocity(), DragPose()));
}

// Does not look at the list; RemoveCallbacks is the call that keeps list and subscriptions in
// step.
void GeneralActions::UnregisterCallbacks(IGeneralActions* instance) const {
    Unsubscribe(GeneralEntries(Menu(), DragPosition(), Drag(), DragVelocity(), DragPose()), instance);
}

// May be called for a listener that was never added; Remove then returns false and the actions are
// not even looked up.
void GeneralActions::RemoveCallbacks(IGeneralActions* instance) const {
    if (Remove(m_Wrapper->m_GeneralActionsCallbackInterfaces, instance)) UnregisterCallbacks(instance);
}

// With null this only clears the group, because AddCallbacks ignores a null listener.
void GeneralActions::SetCallbacks(IGeneralActions* instance) const {
    std::vector<IGeneralActions*>& list = m_Wrapper->m_GeneralActionsCallbackInterfaces;
    for (IGeneralActions* registered : list) UnregisterCallbacks(registered);
    // Emptied before the add, so that setting the listener that is already registered subscribes
    // it again.
    list.clear();
    AddCallbacks(instance);
}
