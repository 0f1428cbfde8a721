#pragma once
// Scene-bound events: the handlers a scene binds to a button, a switch or a stepper, plus
// listeners that code adds at run time.
//
// A bound handler names a target (a component, or a scene object for the operations of
// SceneObject) and one of the target type's registered operations (Reflect.h), with the
// argument of the binding:
//   none, bool, int, float, string, object   the value fixed in the binding
//   dynamic                                  the value raised with the event (SceneEventOf only)
// A handler is checked when it is bound (in the file or by AddBinding): the operation must
// exist and its parameter must match the argument; a mismatch is a load error, never a
// silent call.
//
// Invoke runs the bound handlers in binding order, then the run-time listeners in the order
// they were added, over the lists as they stood when Invoke began. A handler whose target has
// been destroyed is skipped. An exception that escapes a handler is caught and written as an
// error line naming the operation and its target ("Toggle_Changed of Moon (MoonToggle)"),
// and the remaining handlers still run.
//
// In files an event is a list of bindings:
//   "onClick": [
//     {"target": 12, "operation": "Toggle_Changed", "bool": true},
//     {"target": 3, "operation": "SetActive", "bool": false},
//     {"target": 12, "operation": "ResetSimulationTime"}
//   ]
//   "OnValueChange": [{"target": 40, "operation": "SetSimulationSpeed", "dynamic": true}]
// "target" is the file-local id of a component (or of a scene object); at most one of
// "bool", "int", "float", "string", "object" (a file-local id or null) or "dynamic" may be
// given; none means a handler without a parameter.

#include "engine/scene/Object.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class OperationInfo;

// The parameter of an operation.
enum class ArgumentKind { None, Bool, Int, Float, String, Object };
// The argument of a binding: one of the parameter kinds with its value fixed in the binding,
// or Dynamic for the value raised with the event.
enum class BindingArgument { None, Bool, Int, Float, String, Object, Dynamic };

const char* ArgumentKindName(ArgumentKind kind);
const char* BindingArgumentName(BindingArgument argument);

// A value passed to an operation.
struct SceneArgument {
    ArgumentKind kind = ArgumentKind::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Ref<Object> objectValue;

    static SceneArgument None() { return {}; }
    static SceneArgument Bool(bool value);
    static SceneArgument Int(int value);
    static SceneArgument Float(float value);
    static SceneArgument String(std::string value);
    static SceneArgument ObjectRef(Object* value);
};

// One bound handler.
struct SceneBinding {
    Ref<Object> target;
    std::string operation;
    BindingArgument argument = BindingArgument::None;
    SceneArgument value;  // the fixed argument (unused for None and Dynamic)
    const OperationInfo* resolved = nullptr;
};

class SceneEventBase {
public:
    using ListenerId = uint64_t;

    const std::vector<SceneBinding>& Bindings() const { return bindings; }
    size_t BindingCount() const { return bindings.size(); }
    // Binds a handler after the existing ones, as a scene file does. The value's kind is the
    // binding's argument (SceneArgument::None() for a handler without a parameter). Checks
    // the operation and its parameter; on a mismatch writes an error line, binds nothing and
    // returns false.
    bool AddBinding(Object& target, std::string_view operation, const SceneArgument& value = {});
    // Binds a handler that receives the raised value (SceneEventOf only).
    bool AddDynamicBinding(Object& target, std::string_view operation);
    void ClearBindings() { bindings.clear(); }
    size_t ListenerCount() const { return listenerCount; }

    // The kind of the value that Invoke raises (None for SceneEvent).
    ArgumentKind RaisedKind() const { return raisedKind; }

    // Checks and stores a binding; returns the problem, or an empty text when it was bound.
    // Used by the scene loader, which reports the problem with its place in the file.
    std::string Bind(Object& target, std::string_view operation, BindingArgument argument, SceneArgument value);

protected:
    explicit SceneEventBase(ArgumentKind raised) : raisedKind(raised) {}
    // Runs the bound handlers over a snapshot; raised is the event's value (or none).
    void InvokeBindings(const SceneArgument& raised) const;
    static void ReportListenerException(std::exception_ptr error);

    std::vector<SceneBinding> bindings;
    ArgumentKind raisedKind;
    ListenerId nextListenerId = 1;
    size_t listenerCount = 0;
};

// An event without a run-time value (a switch's or a button's click).
class SceneEvent : public SceneEventBase {
public:
    using Listener = std::function<void()>;

    SceneEvent() : SceneEventBase(ArgumentKind::None) {}

    ListenerId AddListener(Listener listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    void Invoke() const;

private:
    std::vector<std::pair<ListenerId, Listener>> listeners;
};

template <class A>
constexpr ArgumentKind ArgumentKindOf() {
    if constexpr (std::is_same_v<A, bool>) {
        return ArgumentKind::Bool;
    } else if constexpr (std::is_same_v<A, int>) {
        return ArgumentKind::Int;
    } else if constexpr (std::is_same_v<A, float>) {
        return ArgumentKind::Float;
    } else {
        static_assert(std::is_same_v<A, std::string>, "a scene event raises bool, int, float or std::string");
        return ArgumentKind::String;
    }
}

// An event that raises one value (a stepper's OnValueChange raises a float). Bindings with
// the argument "dynamic" receive the raised value; bindings with a fixed argument receive
// their own value, as with SceneEvent.
template <class A>
class SceneEventOf : public SceneEventBase {
public:
    using Listener = std::function<void(const A&)>;

    SceneEventOf() : SceneEventBase(ArgumentKindOf<A>()) {}

    ListenerId AddListener(Listener listener) {
        listeners.emplace_back(nextListenerId, std::move(listener));
        ++listenerCount;
        return nextListenerId++;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (it->first == id) {
                listeners.erase(it);
                --listenerCount;
                return;
            }
        }
    }
    void RemoveAllListeners() {
        listeners.clear();
        listenerCount = 0;
    }
    void Invoke(const A& value) const {
        SceneArgument raised;
        raised.kind = ArgumentKindOf<A>();
        if constexpr (std::is_same_v<A, bool>) {
            raised.boolValue = value;
        } else if constexpr (std::is_same_v<A, int>) {
            raised.intValue = value;
        } else if constexpr (std::is_same_v<A, float>) {
            raised.floatValue = value;
        } else {
            raised.stringValue = value;
        }
        InvokeBindings(raised);
        auto snapshot = listeners;
        for (auto& entry : snapshot) {
            try {
                entry.second(value);
            } catch (...) {
                ReportListenerException(std::current_exception());
            }
        }
    }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners;
};

using SceneBoolEvent = SceneEventOf<bool>;
using SceneIntEvent = SceneEventOf<int>;
using SceneFloatEvent = SceneEventOf<float>;
using SceneStringEvent = SceneEventOf<std::string>;

}  // namespace Engine
