#pragma once
// An input action: a named input of an action map, fed by its bindings.
//
// Types and phases (the phase moves only while the action's map is enabled):
//   Button       started and performed when a bound control reaches the press point
//                (0.5), cancelled when it falls below the release point (0.375); the
//                phase stays performed while the button is held.
//   Value        started and performed when the value leaves its default (zero), performed
//                again on every change, cancelled when it returns to the default; the
//                phase stays started between changes.
//   PassThrough  performed on every change of any bound control, with that control's
//                value; never started, cancelled only when disabled.
// With several bound controls the most actuated one drives the action (the first in
// binding order on a tie). A binding with an interaction (Sector) runs its own state
// machine; the first binding (or the plain bindings together) to start the action drives
// it until it cancels, and the others are ignored meanwhile. Disabling an action that is
// started or performed cancels it.
//
// An action sees a control from its first change after enabling; with the initial state
// check (Value actions of the asset) it takes the current state at once, inside Enable.
//
// Notifications are raised on the main thread inside the input update (and inside
// Enable/Disable); the callback context carries the action, the phase, the control and
// the value. ReadValue gives the value of the driving control, or when nothing drives the
// action the value of the most actuated bound control; a disabled action or one without
// controls reads the type's default (identity for a rotation).

#include "engine/input/InputBinding.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputPath.h"
#include "engine/input/InputProcessing.h"
#include "engine/input/InputValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class InputActionMap;
class InputControl;
class InputDevice;
class InputSystem;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

const char* InputActionTypeName(InputActionType type);
const char* InputActionPhaseName(InputActionPhase phase);

namespace InputDetail {
// A binding as the asset read it, ready for resolution.
struct ParsedBinding {
    std::optional<ControlPath> path;  // none: unbound (or a composite)
    std::vector<InputProcessor> processors;
    std::optional<SectorInteraction> interaction;
    std::optional<Vector2Composite> composite;
    int part = -1;              // composite parts: the part index
    int compositeBinding = -1;  // composite parts: the binding index of their composite
    int action = -1;            // the action's index in its map, -1 for none
};
}  // namespace InputDetail

class InputAction {
public:
    static constexpr float releasePoint = 0.375f;

    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Disabled;
        const InputControl* control = nullptr;  // valid during the notification only
        InputValue value;

        template <class T>
        T ReadValue() const {
            return value.As<T>();
        }
        bool Started() const { return phase == InputActionPhase::Started; }
        bool Performed() const { return phase == InputActionPhase::Performed; }
        bool Canceled() const { return phase == InputActionPhase::Canceled; }
    };
    using Notification = InputEvent<const CallbackContext&>;

    Notification started;
    Notification performed;
    Notification canceled;

    InputAction(InputActionMap& map, std::string name, InputActionType type, std::string id,
                std::string expectedControlType, bool initialStateCheck);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }
    InputActionType Type() const { return type; }
    const std::string& ExpectedControlType() const { return expectedControlType; }
    bool InitialStateCheck() const { return initialStateCheck; }
    InputActionMap& ActionMap() const { return *map; }
    // "Map/Action".
    std::string ToString() const;

    // The bindings whose "action" names this action, in map order (composites with their
    // parts); indices into this list are what FindBinding returns.
    std::vector<InputBinding> Bindings() const;
    // The controls the bindings resolve to now (composite parts included).
    std::vector<const InputControl*> Controls() const;

    bool IsEnabled() const { return enabled; }
    InputActionPhase Phase() const { return phase; }
    bool IsInProgress() const { return phase == InputActionPhase::Started || phase == InputActionPhase::Performed; }
    // The control that drives the action; none while nothing does.
    const InputControl* ActiveControl() const { return activeControl; }
    // Performed during the current input update (for a button: pressed in this frame).
    bool WasPerformedThisFrame() const;
    bool Triggered() const { return WasPerformedThisFrame(); }

    const InputValue& Value() const { return value; }
    template <class T>
    T ReadValue() const {
        return value.As<T>();
    }

private:
    friend class InputActionMap;
    friend class InputActionAsset;

    static constexpr int noDriver = -2;
    static constexpr int defaultDriver = -1;

    struct Part {
        int index = 0;
        const InputDetail::ParsedBinding* entry = nullptr;
        std::vector<const InputControl*> controls;
    };
    struct Source {
        int binding = -1;
        const InputDetail::ParsedBinding* entry = nullptr;
        std::vector<const InputControl*> controls;
        std::vector<Part> parts;  // composites
        std::optional<SectorInteraction> interaction;
        std::vector<InputValue> controlValues;      // this update, after processors
        std::vector<InputValue> lastControlValues;  // the previous update (pass-through)
        InputValue value;                           // this update
        InputValue lastValue;                       // the previous update
        const InputControl* control = nullptr;
    };

    void Enable();
    void Disable();
    void Resolve(const InputSystem* system);
    // An update reads every action's controls (Refresh) before it runs any action's
    // notifications (Process), so a handler that reads another action of the map sees
    // this update's value.
    void Refresh();
    void Process(bool initialCheck);
    void Evaluate(Source& source) const;
    void PickDefault(InputValue& groupValue, const InputControl*& groupControl) const;
    void RunDefault(const InputValue& groupValue, const InputControl* groupControl);
    void ProcessPassThrough(bool initialCheck);
    // Raises one notification from a source; ignored unless the source drives the action
    // or nothing does and it starts.
    void Emit(int source, InputActionPhase event, InputActionPhase after, const InputValue& v,
              const InputControl* control);
    int64_t CurrentUpdate() const;

    InputActionMap* map;
    std::string name;
    InputActionType type;
    std::string id;
    std::string expectedControlType;
    bool initialStateCheck;
    std::vector<int> bindingIndices;  // into the map's bindings

    struct SeenDevice {
        const InputDevice* device = nullptr;
        uint64_t version = 0;
    };
    // Whether a device of the sources changed since the last update (and notes the new
    // versions).
    bool DevicesChanged();

    std::vector<Source> sources;
    std::vector<SeenDevice> seenDevices;  // the devices of the sources' controls
    bool enabled = false;
    InputActionPhase phase = InputActionPhase::Disabled;
    InputActionPhase defaultState = InputActionPhase::Waiting;  // the plain bindings' own state
    int driver = noDriver;
    InputValue value;
    const InputControl* activeControl = nullptr;
    InputValue lastGroupValue;
    int64_t performedUpdate = -1;
    bool refreshed = false;  // Refresh found changes that Process has still to handle
};

}  // namespace Engine
