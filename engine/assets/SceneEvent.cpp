/*
 * Checks handlers against the registered operations when they are bound, and calls them when an
 * event is raised. AddBinding and AddDynamicBinding both go through Bind, which stores the
 * operation it found, so InvokeBindings needs no look-up by name. Run-time listeners are kept in a
 * list apart from the bindings, and SceneEvent::Invoke runs them after the bound handlers. Both
 * loops work on copies and log an exception instead of letting it stop the rest.
 */
#include "engine/assets/SceneEvent.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Engine {

const char* ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return "nothing";
        case ArgumentKind::Bool: return "a bool";
        case ArgumentKind::Int: return "an int";
        case ArgumentKind::Float: return "a float";
        case ArgumentKind::String: return "a string";
        case ArgumentKind::Object: return "an object";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

const char* BindingArgumentName(BindingArgument argument) {
    switch (argument) {
        case BindingArgument::None: return "no argument";
        case BindingArgument::Bool: return "a bool";
        case BindingArgument::Int: return "an int";
        case BindingArgument::Float: return "a float";
        case BindingArgument::String: return "a string";
        case BindingArgument::Object: return "an object";
        case BindingArgument::Dynamic: return "the raised value";
    }
    return "?";
}

SceneArgument SceneArgument::Bool(bool value) {
    SceneArgument a;
    a.kind = ArgumentKind::Bool;
    a.boolValue = value;
    return a;
}

SceneArgument SceneArgument::Int(int value) {
    SceneArgument a;
    a.kind = ArgumentKind::Int;
    a.intValue = value;
    return a;
}

SceneArgument SceneArgument::Float(float value) {
    SceneArgument a;
    a.kind = ArgumentKind::Float;
    a.floatValue = value;
    return a;
}

SceneArgument SceneArgument::String(std::string value) {
    SceneArgument a;
    a.kind = ArgumentKind::String;
    a.stringValue = std::move(value);
    return a;
}

SceneArgument SceneArgument::ObjectRef(Object* value) {
    SceneArgument a;
    a.kind = ArgumentKind::Object;
    a.objectValue = value;
    return a;
}

namespace {

// Never gives Dynamic, so a fixed value cannot turn into a request for the raised one.
BindingArgument BindingOf(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return BindingArgument::None;
        case ArgumentKind::Bool: return BindingArgument::Bool;
        case ArgumentKind::Int: return BindingArgument::Int;
        case ArgumentKind::Float: return BindingArgument::Float;
        case ArgumentKind::String: return BindingArgument::String;
        case ArgumentKind::Object: return BindingArgument::Object;
    }
    return BindingArgument::None;
}

std::string TakesText(const OperationInfo& op) {
    if (op.Parameter() == ArgumentKind::None) return "'" + op.Name() + "' takes no argument";
    return "'" + op.Name() + "' takes " + ArgumentKindName(op.Parameter()) + " (" + op.ParameterType() + ")";
}

}  // namespace

// The checks run before anything is stored, so a returned problem means that the bindings are
// unchanged. The value is taken by copy because an object argument may be replaced by its
// converted form.
std::string SceneEventBase::Bind(Object& target, std::string_view operation, BindingArgument argument,
                                 SceneArgument value) {
    const TypeInfo* type = TypeRegistry::Instance().TypeOfObject(target);
    if (type == nullptr) {
        return "the target " + Codec::DescribeObject(&target) + " has a type that is not registered";
    }
    const OperationInfo* op = type->FindOperation(operation);
    if (op == nullptr) return type->Name() + " has no operation '" + std::string(operation) + "'";
    if (argument == BindingArgument::Dynamic) {
        if (raisedKind == ArgumentKind::None) {
            return "the event raises no value, so '" + op->Name() + "' cannot be bound as dynamic";
        }
        // The kinds must be equal, with no conversion between numbers: an event that raises a
        // float cannot be bound to an operation that takes an int.
        if (op->Parameter() != raisedKind) {
            return TakesText(*op) + ", but the event raises " + ArgumentKindName(raisedKind);
        }
    } else if (BindingOf(op->Parameter()) != argument) {
        return TakesText(*op) + ", but the binding gives " + BindingArgumentName(argument);
    } else if (argument == BindingArgument::Object && value.objectValue.Get() != nullptr) {
        // A null object skips the conversion and is bound as null. For others the converted
        // pointer is what gets stored, since it is the one the operation accepted.
        Object* converted = op->ConvertObject(value.objectValue.Get());
        if (converted == nullptr) {
            return TakesText(*op) + ", but the binding gives " + Codec::DescribeObject(value.objectValue.Get());
        }
        value.objectValue = converted;
    }
    // Bind's callers pass argument and value separately, so the kind is set here to match the
    // operation whatever the value carried. A dynamic binding does not use its value.
    if (argument != BindingArgument::Dynamic) value.kind = op->Parameter();
    SceneBinding binding;
    binding.target = &target;
    binding.operation = std::string(operation);
    binding.argument = argument;
    binding.value = std::move(value);
    // A plain pointer into the type's registration, which must therefore stay in place for as long
    // as the binding exists.
    binding.resolved = op;
    bindings.push_back(std::move(binding));
    return {};
}

bool SceneEventBase::AddBinding(Object& target, std::string_view operation, const SceneArgument& value) {
    BindingArgument argument = BindingOf(value.kind);
    std::string problem = Bind(target, operation, argument, value);
    if (problem.empty()) return true;
    Log::Error("Can't bind " + std::string(operation) + " of " + target.ToString() + ": " + problem);
    return false;
}

bool SceneEventBase::AddDynamicBinding(Object& target, std::string_view operation) {
    std::string problem = Bind(target, operation, BindingArgument::Dynamic, {});
    if (problem.empty()) return true;
    Log::Error("Can't bind " + std::string(operation) + " of " + target.ToString() + ": " + problem);
    return false;
}

void SceneEventBase::InvokeBindings(const SceneArgument& raised) const {
    // A handler may bind or clear handlers of this same event, which would invalidate iteration
    // over the member. With the copy, one added now waits for the next call and one cleared now
    // still runs.
    std::vector<SceneBinding> snapshot = bindings;
    for (const SceneBinding& binding : snapshot) {
        // Looked up at each turn rather than up front, so a target destroyed by an earlier handler
        // is skipped.
        Object* target = binding.target.Get();
        if (target == nullptr || binding.resolved == nullptr) continue;
        try {
            // With a raised value of 2.5, a dynamic binding passes 2.5 while one fixed at 1.0
            // passes 1.0.
            binding.resolved->Invoke(*target, binding.argument == BindingArgument::Dynamic ? raised : binding.value);
        } catch (...) {
            const std::string message = ExceptionMessage(std::current_exception());
            // The target may be gone if the handler destroyed it.
            Object* still = binding.target.Get();
            Log::Write(LogType::Error, message,
                       binding.operation + " of " + (still != nullptr ? still->ToString() : std::string("(destroyed)")));
        }
    }
}

void SceneEventBase::ReportListenerException(std::exception_ptr error) {
    Log::Write(LogType::Error, ExceptionMessage(error), "a listener of a scene event");
}

// Ids count up from 1, so the first listener gets 1 and the next 2. The counter moves only after
// the listener is stored, which keeps the stored and the returned id the same.
SceneEvent::ListenerId SceneEvent::AddListener(Listener listener) {
    listeners.emplace_back(nextListenerId, std::move(listener));
    ++listenerCount;
    return nextListenerId++;
}

// An id that is unknown or already removed changes nothing, including the count.
void SceneEvent::RemoveListener(ListenerId id) {
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->first == id) {
            listeners.erase(it);
            --listenerCount;
            return;
        }
    }
}

// nextListenerId is not reset, so an id from before the clearing cannot remove a listener added
// later.
void SceneEvent::RemoveAllListeners() {
    listeners.clear();
    listenerCount = 0;
}

void SceneEvent::Invoke() const {
    InvokeBindings(SceneArgument{});
    // Copied after the bound handlers have run, so a listener that one of them adds or removes is
    // already taken into account in this call. Changes made by the listeners themselves count from
    // the next one.
    auto snapshot = listeners;
    for (auto& entry : snapshot) {
        try {
            // An empty std::function throws when called, so it ends up as an error line like any
            // other failing listener.
            entry.second();
        } catch (...) {
            ReportListenerException(std::current_exception());
        }
    }
}

}  // namespace Engine
