/*
 * Turns the controls matched by an action's bindings into a value, phases and callbacks. Resolve
 * builds one source per usable binding; each update then runs Refresh, which reads the sources,
 * followed by Process, which compares them with the last readings and notifies. Sources without an
 * interaction compete as one group, while those with one report for themselves. The driver field
 * names whoever started the action, and Emit drops events from others until that one cancels.
 * Callbacks may disable the action, so enabled is tested again after notifications.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace Engine {

const char* InputActionTypeName(InputActionType type) {
    switch (type) {
        case InputActionType::Value:
            return "Value";
        case InputActionType::Button:
            return "Button";
        case InputActionType::PassThrough:
            return "PassThrough";
    }
    // Reached only by a number outside the enumerators; it keeps the function from ending without
    // a return.
    return "Value";
}

const char* InputActionPhaseName(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled:
            return "Disabled";
        case InputActionPhase::Waiting:
            return "Waiting";
        case InputActionPhase::Started:
            return "Started";
        case InputActionPhase::Performed:
            return "Performed";
        case InputActionPhase::Canceled:
            return "Canceled";
    }
    return "Disabled";
}

// The owner is kept as a plain pointer and used by most operations, so the map has to outlive the
// action.
InputAction::InputAction(InputActionMap& owner, std::string actionName, InputActionType actionType,
                         std::string actionId, std::string expectedType, bool checkInitialState)
    : map(&owner),
      name(std::move(actionName)),
      type(actionType),
      id(std::move(actionId)),
      expectedControlType(std::move(expectedType)),
      initialStateCheck(checkInitialState) {}

std::string InputAction::ToString() const { return map->Name() + "/" + name; }

std::vector<InputBinding> InputAction::Bindings() const {
    std::vector<InputBinding> list;
    list.reserve(bindingIndices.size());
    // The indices refer to the map's binding list, and the same index selects the matching entry
    // in its parsed list. The returned bindings are copies.
    for (int i : bindingIndices) list.push_back(map->bindings[static_cast<size_t>(i)]);
    return list;
}

std::vector<const InputControl*> InputAction::Controls() const {
    std::vector<const InputControl*> out;
    const InputSystem* system = InputSystem::Current();
    if (system == nullptr) return out;
    const InputActionAsset& asset = map->Asset();
    for (int i : bindingIndices) {
        const InputBinding& binding = map->bindings[static_cast<size_t>(i)];
        const InputDetail::ParsedBinding& entry = map->parsed[static_cast<size_t>(i)];
        // A composite's heading entry is skipped because its parts hold the paths. Bindings
        // outside the asset's mask contribute no controls. Matching is done anew on each call,
        // without using the resolved sources.
        if (binding.isComposite || !entry.path || !asset.PassesMask(binding)) continue;
        system->MatchControls(*entry.path, asset, out);
    }
    return out;
}

// Nothing clears the stored number: the answer turns false once the update count moves on.
// Disabling the action in the same update leaves it true.
bool InputAction::WasPerformedThisFrame() const { return performedUpdate >= 0 && performedUpdate == CurrentUpdate(); }

int64_t InputAction::CurrentUpdate() const {
    // The map's own system takes precedence, so that its update count is the one compared.
    const InputSystem* system = map->system != nullptr ? map->system : InputSystem::Current();
    return system != nullptr ? system->UpdateCount() : 0;
}

// ---------------------------------------------------------------- resolution

void InputAction::Resolve(const InputSystem* system) {
    // The old sources are kept aside while the new list is built, because interaction state, last
    // readings and the driver are carried over from them.
    std::vector<Source> previous = std::move(sources);
    sources.clear();
    const InputActionAsset& asset = map->Asset();
    for (int bi : bindingIndices) {
        const InputBinding& binding = map->bindings[static_cast<size_t>(bi)];
        const InputDetail::ParsedBinding& entry = map->parsed[static_cast<size_t>(bi)];
        if (binding.isPartOfComposite) continue;  // gathered with their composite
        Source source;
        source.binding = bi;
        source.entry = &entry;
        source.interaction = entry.interaction;
        if (binding.isComposite) {
            // Parts directly follow their composite, so the scan stops at the first entry that
            // names another one: a composite at index 3 with four parts takes 4 to 7.
            for (size_t pi = static_cast<size_t>(bi) + 1; pi < map->bindings.size(); ++pi) {
                const InputDetail::ParsedBinding& part = map->parsed[pi];
                if (part.compositeBinding != bi) break;
                Part p;
                p.index = part.part;
                p.entry = &part;
                // A masked part is still added, but without controls, so it leaves its direction
                // at zero.
                if (part.path && system != nullptr && asset.PassesMask(map->bindings[pi])) {
                    system->MatchControls(*part.path, asset, p.controls);
                }
                source.parts.push_back(std::move(p));
            }
        } else {
            if (!asset.PassesMask(binding)) continue;
            if (entry.path && system != nullptr) system->MatchControls(*entry.path, asset, source.controls);
        }
        // Keep what the source knew before: its interaction state and last values.
        auto old = std::find_if(previous.begin(), previous.end(), [&](const Source& s) { return s.binding == bi; });
        // A new source takes its present reading as its last one, so its appearance alone is not a
        // change.
        Evaluate(source);
        source.lastValue = source.value;
        source.lastControlValues = source.controlValues;
        // For a binding that existed before, the older readings are put back, so a change that
        // happened around the resolve is still noticed by the next update.
        if (old != previous.end()) {
            source.interaction = old->interaction;
            source.lastValue = old->lastValue;
            for (size_t k = 0; k < source.controls.size(); ++k) {
                // Controls are looked up by identity because the new match may hold them in
                // another order or number.
                auto was = std::find(old->controls.begin(), old->controls.end(), source.controls[k]);
                if (was != old->controls.end()) {
                    source.lastControlValues[k] =
                        old->lastControlValues[static_cast<size_t>(was - old->controls.begin())];
                }
            }
        }
        sources.push_back(std::move(source));
    }

    // Collects each device once, however many controls it supplies, so DevicesChanged can skip
    // idle updates cheaply.
    seenDevices.clear();
    auto note = [this](const InputControl* c) {
        const InputDevice* d = &c->Device();
        for (const SeenDevice& s : seenDevices) {
            if (s.device == d) return;
        }
        seenDevices.push_back({d, 0});
    };
    for (const Source& s : sources) {
        for (const InputControl* c : s.controls) note(c);
        for (const Part& p : s.parts) {
            for (const InputControl* c : p.controls) note(c);
        }
    }
    // Version 0 is never a device's: the next update looks at everything afresh.

    if (driver >= 0) {
        // A driver of zero or more is an index into sources, and those indices shift when bindings
        // are masked. If the driver was source 2 and an earlier source drops out, looking up its
        // binding number finds it again at 1.
        int oldBinding = previous[static_cast<size_t>(driver)].binding;
        auto found =
            std::find_if(sources.begin(), sources.end(), [&](const Source& s) { return s.binding == oldBinding; });
        if (found != sources.end()) {
            driver = static_cast<int>(found - sources.begin());
        } else if (enabled && IsInProgress()) {
            // The binding that drove the action is gone (masked out).
            driver = noDriver;
            // Set before the callback so that listeners see Canceled. Afterwards it becomes
            // Waiting only if the callback left the action enabled and the phase untouched.
            phase = InputActionPhase::Canceled;
            CallbackContext context{this, InputActionPhase::Canceled, nullptr, value};
            activeControl = nullptr;
            canceled.Invoke(context);
            if (enabled && phase == InputActionPhase::Canceled) phase = InputActionPhase::Waiting;
        } else {
            driver = noDriver;
        }
    }
    if (driver < 0) activeControl = nullptr;
    // A control that comes into use already actuated does not start the action; one that
    // drove it and went away ends it at the next update.
    if (!IsInProgress()) {
        // Making the present reading the last one lets the next comparison in Process find no
        // change.
        const InputControl* groupControl = nullptr;
        PickDefault(lastGroupValue, groupControl);
    }
}

// ---------------------------------------------------------------- evaluation

void InputAction::Evaluate(Source& source) const {
    // Reads the controls of one source and leaves its value and the control behind it. It does not
    // touch the last readings, so callers can still compare old with new.
    const InputDetail::ParsedBinding& entry = *source.entry;
    source.control = nullptr;
    if (!source.parts.empty() || entry.composite) {
        float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // Starting below zero lets the first control fill its slot even when it is at rest.
        float best[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
        const InputControl* bestControl = nullptr;
        float bestOverall = 0.0f;
        for (const Part& part : source.parts) {
            for (const InputControl* c : part.controls) {
                InputValue v;
                c->ReadInto(v);
                InputProcessor::ApplyInPlace(part.entry->processors, v);
                // Controls are ranked by magnitude but the signed value is kept: between 0.5 and
                // -0.8 the slot takes -0.8.
                float f = v.type == InputValueType::Float ? v.data[0] : v.Actuation();
                float a = std::fabs(f);
                size_t pi = static_cast<size_t>(part.index);
                if (a > best[pi]) {
                    best[pi] = a;
                    values[pi] = f;
                }
                // The starting value of zero means that a composite with every part at rest names
                // no control.
                if (a > bestOverall) {
                    bestOverall = a;
                    bestControl = c;
                }
            }
        }
        Vector2 combined =
            entry.composite ? entry.composite->Combine(values[Vector2Composite::Up], values[Vector2Composite::Down],
                                                       values[Vector2Composite::Left], values[Vector2Composite::Right])
                            : Vector2(0.0f);
        source.value = InputValue::Of(combined);
        // The parts' own processors have already run on each reading; these act on the combined
        // vector.
        InputProcessor::ApplyInPlace(entry.processors, source.value);
        source.control = bestControl;
        return;
    }
    size_t count = source.controls.size();
    source.controlValues.resize(count);
    // An index of count means that nothing was found.
    size_t best = count;
    float bestActuation = -1.0f;
    for (size_t k = 0; k < count; ++k) {
        InputValue& v = source.controlValues[k];
        source.controls[k]->ReadInto(v);
        InputProcessor::ApplyInPlace(entry.processors, v);
        float a = v.Actuation();
        // A strict comparison, so on a tie the earlier control wins and the choice does not
        // flicker between equal readings.
        if (a > bestActuation) {
            bestActuation = a;
            best = k;
        }
    }
    if (best < count) {
        source.value = source.controlValues[best];
        source.control = source.controls[best];
    } else {
        source.value = InputValue{};
    }
}

void InputAction::PickDefault(InputValue& groupValue, const InputControl*& groupControl) const {
    groupValue = InputValue{};
    groupControl = nullptr;
    float bestActuation = -1.0f;
    for (const Source& s : sources) {
        // Sources with an interaction decide for themselves when to perform, so they must not also
        // feed the default behaviour. Among the rest the most strongly actuated wins, and the
        // earlier one on a tie.
        if (s.interaction || s.value.type == InputValueType::None) continue;
        float a = s.value.Actuation();
        if (a > bestActuation) {
            bestActuation = a;
            groupValue = s.value;
            groupControl = s.control;
        }
    }
}

// ---------------------------------------------------------------- phases

void InputAction::Enable() {
    if (enabled) return;
    enabled = true;
    phase = InputActionPhase::Waiting;
    defaultState = InputActionPhase::Waiting;
    driver = noDriver;
    for (Source& s : sources) {
        // Taking the present readings as the last ones means that a control already held when the
        // action is enabled causes no event until it changes.
        Evaluate(s);
        s.lastValue = s.value;
        s.lastControlValues = s.controlValues;
        if (s.interaction) s.interaction->Reset();
    }
    const InputControl* groupControl = nullptr;
    PickDefault(lastGroupValue, groupControl);
    // A pass-through action has no value until a control performs.
    value = type == InputActionType::PassThrough ? InputValue{} : lastGroupValue;
    activeControl = nullptr;
    // Overrides the baseline just taken: every source is treated as changed, so a control already
    // held can start the action at once.
    if (initialStateCheck) Process(true);
}

void InputAction::Disable() {
    if (!enabled) return;
    // The cancel is sent while the action is still enabled and holds its value and control, so
    // listeners can read them; the state is cleared afterwards.
    if (IsInProgress()) {
        phase = InputActionPhase::Canceled;
        CallbackContext context{this, InputActionPhase::Canceled, activeControl, value};
        canceled.Invoke(context);
    }
    enabled = false;
    phase = InputActionPhase::Disabled;
    defaultState = InputActionPhase::Waiting;
    driver = noDriver;
    value = InputValue{};
    activeControl = nullptr;
    for (Source& s : sources) {
        if (s.interaction) s.interaction->Reset();
    }
}

void InputAction::Emit(int source, InputActionPhase event, InputActionPhase after, const InputValue& v,
                       const InputControl* control) {
    // The first source to report claims the action. A cancel without a driver is dropped because
    // no start preceded it, and events from a source other than the driver are ignored, so
    // listeners see one sequence at a time.
    if (driver == noDriver) {
        if (event == InputActionPhase::Canceled) return;
        driver = source;
    } else if (driver != source) {
        return;
    }
    value = v;
    activeControl = control;
    phase = event;
    // Recorded before the callbacks, so WasPerformedThisFrame already answers true inside them.
    if (event == InputActionPhase::Performed) performedUpdate = CurrentUpdate();
    CallbackContext context{this, event, control, v};
    if (event == InputActionPhase::Started) {
        started.Invoke(context);
    } else if (event == InputActionPhase::Performed) {
        performed.Invoke(context);
    } else {
        // Ownership is given up before the callbacks run; the context still carries the control.
        driver = noDriver;
        activeControl = nullptr;
        canceled.Invoke(context);
    }
    // During the callbacks the phase is the event itself, and then it settles: a Value action
    // rests in Started after performing, a Button in Performed. If a callback disabled the action
    // or moved the phase, that result stands.
    if (enabled && phase == event) phase = after;
}

void InputAction::RunDefault(const InputValue& groupValue, const InputControl* groupControl) {
    if (type == InputActionType::Value) {
        // A stick going 0, 0.4, 0.6, 0 yields started and performed at 0.4, performed at 0.6 and
        // canceled at the return to rest.
        if (defaultState == InputActionPhase::Waiting) {
            if (!groupValue.IsActuated()) return;
            defaultState = InputActionPhase::Started;
            Emit(defaultDriver, InputActionPhase::Started, InputActionPhase::Started, groupValue, groupControl);
            // A listener of started may have disabled the action, in which case performed must not
            // follow.
            if (enabled)
                Emit(defaultDriver, InputActionPhase::Performed, InputActionPhase::Started, groupValue, groupControl);
        } else if (!groupValue.IsActuated()) {
            defaultState = InputActionPhase::Waiting;
            Emit(defaultDriver, InputActionPhase::Canceled, InputActionPhase::Waiting, groupValue, groupControl);
        } else {
            Emit(defaultDriver, InputActionPhase::Performed, InputActionPhase::Started, groupValue, groupControl);
        }
        return;
    }
    // Button
    float actuation = groupValue.Actuation();
    // Pressing is tested against pressPoint and letting go against releasePoint, so a held button
    // stays pressed until its reading falls below the latter. Changes in between send nothing.
    if (defaultState == InputActionPhase::Waiting) {
        if (actuation < InputControl::pressPoint) return;
        defaultState = InputActionPhase::Performed;
        Emit(defaultDriver, InputActionPhase::Started, InputActionPhase::Started, groupValue, groupControl);
        if (enabled)
            Emit(defaultDriver, InputActionPhase::Performed, InputActionPhase::Performed, groupValue, groupControl);
    } else if (actuation < releasePoint) {
        defaultState = InputActionPhase::Waiting;
        Emit(defaultDriver, InputActionPhase::Canceled, InputActionPhase::Waiting, groupValue, groupControl);
    }
}

bool InputAction::DevicesChanged() {
    bool changed = false;
    // The loop runs through all devices without an early return, because each version has to be
    // stored; one left behind would report the same change again next time. Asking therefore uses
    // up the change.
    for (SeenDevice& s : seenDevices) {
        uint64_t version = s.device->StateVersion();
        if (version != s.version) {
            s.version = version;
            changed = true;
        }
    }
    return changed;
}

// The reading half of an update: it brings value up to date without notifying anyone. The
// refreshed flag tells Process whether there is anything to compare.
void InputAction::Refresh() {
    refreshed = false;
    // Nothing the bindings read has changed: every value and phase stays as it is.
    if (!enabled || !DevicesChanged()) return;
    refreshed = true;
    for (Source& s : sources) Evaluate(s);
    // Pass-through values are set one control at a time while performing, so no single winner is
    // chosen here.
    if (type == InputActionType::PassThrough) return;
    // The value of this update, readable before this action's own notifications run.
    if (driver >= 0) {
        value = sources[static_cast<size_t>(driver)].value;
    } else {
        InputValue groupValue;
        const InputControl* groupControl = nullptr;
        PickDefault(groupValue, groupControl);
        value = groupValue;
    }
}

void InputAction::Process(bool initialCheck) {
    if (!enabled) return;
    if (initialCheck) {
        // Called for its effect only: it marks the present versions as seen, so that the next
        // Refresh does not read the same state again.
        DevicesChanged();
        for (Source& s : sources) Evaluate(s);
    } else if (!refreshed) {
        return;
    }
    // Cleared before any callback, so one refresh is processed once.
    refreshed = false;
    if (type == InputActionType::PassThrough) {
        ProcessPassThrough(initialCheck);
        return;
    }

    InputValue groupValue;
    const InputControl* groupControl = nullptr;
    PickDefault(groupValue, groupControl);
    bool changed = initialCheck || !(groupValue == lastGroupValue);
    // Stored before the notifications, so a callback that leads back into this action compares
    // against the new reading.
    lastGroupValue = groupValue;
    if (changed) {
        RunDefault(groupValue, groupControl);
        if (!enabled) return;
    }

    for (size_t i = 0; i < sources.size(); ++i) {
        Source& s = sources[i];
        if (!s.interaction) continue;
        bool sourceChanged = initialCheck || !(s.value == s.lastValue);
        // Stored before the early exit and the callbacks, so the same reading is not handled
        // twice.
        s.lastValue = s.value;
        if (!sourceChanged) continue;
        // The interaction works on a stick position; a value of another type is passed as a
        // centred stick.
        Vector2 stick = s.value.type == InputValueType::Vec2 ? s.value.AsVector2() : Vector2(0.0f);
        int index = static_cast<int>(i);
        switch (s.interaction->Process(stick)) {
            case SectorInteraction::Result::Perform:
                // Started and performed come as a pair from one result. Both are dropped by Emit
                // when another source already drives the action.
                Emit(index, InputActionPhase::Started, InputActionPhase::Started, s.value, s.control);
                if (enabled) Emit(index, InputActionPhase::Performed, InputActionPhase::Performed, s.value, s.control);
                break;
            case SectorInteraction::Result::Cancel:
                Emit(index, InputActionPhase::Canceled, InputActionPhase::Waiting, s.value, s.control);
                break;
            case SectorInteraction::Result::Nothing:
                break;
        }
        if (!enabled) return;
    }

    // Keep the value live between notifications.
    if (driver >= 0) {
        // The driver's reading may have moved without an event, for instance within the same
        // sector, and polled values should follow it.
        value = sources[static_cast<size_t>(driver)].value;
        activeControl = sources[static_cast<size_t>(driver)].control;
    } else {
        value = groupValue;
        // Without a driver the group's value can still be read, but no control is named as active.
        activeControl = driver == defaultDriver ? groupControl : nullptr;
    }
}

void InputAction::ProcessPassThrough(bool initialCheck) {
    // Performs directly instead of through Emit: there is no driver, no started or canceled event,
    // and the phase stays Performed afterwards.
    auto perform = [this](const InputValue& v, const InputControl* control) {
        value = v;
        activeControl = control;
        phase = InputActionPhase::Performed;
        performedUpdate = CurrentUpdate();
        CallbackContext context{this, InputActionPhase::Performed, control, v};
        performed.Invoke(context);
    };
    for (size_t i = 0; i < sources.size() && enabled; ++i) {
        Source& s = sources[i];
        // A composite reports its combined value once, however many of its parts moved.
        if (!s.parts.empty() || s.entry->composite) {
            bool sourceChanged = initialCheck || !(s.value == s.lastValue);
            s.lastValue = s.value;
            if (sourceChanged) perform(s.value, s.control);
            continue;
        }
        // Each changed control performs on its own, so two moving in one update give two
        // callbacks. An initial check performs for every control, including those at rest. The
        // same index k serves the controls and both value lists.
        for (size_t k = 0; k < s.controls.size() && enabled; ++k) {
            if (initialCheck || !(s.controlValues[k] == s.lastControlValues[k]))
                perform(s.controlValues[k], s.controls[k]);
        }
        // The values just read become the last ones (the other buffer is refilled next time).
        if (enabled) std::swap(s.lastControlValues, s.controlValues);
        s.lastValue = s.value;
    }
}

}  // namespace Engine
