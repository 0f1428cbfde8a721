/*
 * Defines the small types that the asset tests store, load and connect. Each class or struct
 * describes its stored fields in a static Reflect, and an enum stored by name lists its names in
 * ReflectEnum. Probe carries the field kinds, Target records the handler calls it receives, and
 * AwakeWatcher and Spawner act in their Awake and Start steps. A member left out of Reflect is
 * unknown to the registry, so a new field needs an entry there as well as a declaration.
 */
#pragma once
// Registered types shared by the asset tests.

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/scene/World.h"

#include <string>
#include <vector>

namespace AssetTesting {

enum class Mode { Off = 0, Slow = 1, Fast = 2 };
// An overload in the enum's own namespace, taking the enum by value only to be chosen by its type;
// the argument is not used. A new enumerator needs its name added here.
inline Engine::EnumNames<Mode> ReflectEnum(Mode) { return {{Mode::Off, "Off"}, {Mode::Slow, "Slow"}, {Mode::Fast, "Fast"}}; }

// An enum without names: stored as a number.
enum class Level { Low = 0, High = 5 };

struct Orbit {
    double eccentricity = 0.0;
    double semiMajorAxis = 1.0;
    static void Reflect(Engine::TypeBuilder<Orbit>& type) {
        // The list after a member holds earlier names, under which older files may still give the
        // field: "axis" is read into semiMajorAxis.
        type.Field("eccentricity", &Orbit::eccentricity).Field("semiMajorAxis", &Orbit::semiMajorAxis, {"axis"});
    }
    // Compares both doubles exactly, so a test that uses it demands a round trip without any
    // rounding.
    friend bool operator==(const Orbit&, const Orbit&) = default;
};

class Info : public Engine::DataAsset {
public:
    std::string bodyNameKey;
    float factor = 1.0f;
    Engine::AssetRef<Engine::Template> bodyPrefab;
    Engine::SerializedMap<std::string, std::string> texts;
    static void Reflect(Engine::TypeBuilder<Info>& type) {
        // The order of these calls is the order in which the registry lists the fields, and a test
        // compares that list.
        type.Field("bodyNameKey", &Info::bodyNameKey, {"name"})
            .Field("factor", &Info::factor, {"scaleFactor"})
            .Field("bodyPrefab", &Info::bodyPrefab, {"prefab"})
            .Field("texts", &Info::texts);
    }
};

class Target;

// A component with one field of every kind.
class Probe : public Engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 1.0f;
    double time = 0.0;
    std::string label;
    Mode mode = Mode::Off;
    Level level = Level::Low;
    Engine::Vector3 offset{0.0f};
    Engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color tint = Engine::Color::White();
    Orbit orbit;
    std::vector<Orbit> orbits;
    std::vector<std::string> names;
    Engine::Ref<Engine::SceneObject> other;
    Engine::Ref<Engine::Transform> otherTransform;
    Engine::Ref<Target> target;
    std::vector<Engine::Ref<Target>> targets;
    Engine::AssetRef<Info> info;
    Engine::AssetRef<Engine::TextAsset> text;
    Engine::SceneEvent onClick;
    Engine::SceneFloatEvent onValue;
    // Left out of Reflect on purpose: a test expects that looking this name up finds nothing.
    int notStored = 7;

    // Only declared here, because Target is still an incomplete type at this point; the definition
    // stands at the end of the header.
    static void Reflect(Engine::TypeBuilder<Probe>& type);
};

// A handler target.
class Target : public Engine::Component {
public:
    // One entry for each handler call in the order received, with the argument written out:
    // Count(3) adds "Count(3)".
    std::vector<std::string> calls;
    float lastFloat = 0.0f;
    Engine::Ref<Probe> back;

    void Ping() { calls.push_back("Ping"); }
    void Toggle(bool on) { calls.push_back(on ? "Toggle(true)" : "Toggle(false)"); }
    void Count(int n) { calls.push_back("Count(" + std::to_string(n) + ")"); }
    // The value goes to lastFloat and not into the entry, so tests need not depend on how a float
    // is printed.
    void Speed(float v) {
        lastFloat = v;
        calls.push_back("Speed");
    }
    void Say(const std::string& s) { calls.push_back("Say(" + s + ")"); }
    // A null object is accepted and recorded as "Focus(null)", so a test can tell a call without
    // an object from no call at all.
    void Focus(Engine::SceneObject* o) { calls.push_back("Focus(" + (o != nullptr ? o->Name() : std::string("null")) + ")"); }
    void Aim(Probe* p) { calls.push_back(std::string("Aim(") + (p != nullptr ? "probe" : "null") + ")"); }
    // Throws before anything is recorded, so calls stays as it was.
    void Fail() { throw std::runtime_error("handler failed"); }

    // The handlers take nothing, a bool, an int, a float, a string, an object and a component, so
    // the argument kinds can each be tried on one target.
    static void Reflect(Engine::TypeBuilder<Target>& type) {
        type.Field("back", &Target::back)
            .Operation("Ping", &Target::Ping)
            .Operation("Toggle", &Target::Toggle)
            .Operation("Count", &Target::Count)
            .Operation("Speed", &Target::Speed)
            .Operation("Say", &Target::Say)
            .Operation("Focus", &Target::Focus)
            .Operation("Aim", &Target::Aim)
            .Operation("Fail", &Target::Fail);
    }
};

// Inherits the target's fields and handlers.
class DerivedTarget : public Target {
public:
    int extra = 0;
    static void Reflect(Engine::TypeBuilder<DerivedTarget>& type) {
        // Base comes first, so the inherited field "back" is listed before "extra".
        type.Base<Target>().Field("extra", &DerivedTarget::extra);
    }
};

// A transform type with a stored field, as a rectangle transform has.
class WideTransform : public Engine::Transform {
public:
    float width = 100.0f;
    static void Reflect(Engine::TypeBuilder<WideTransform>& type) { type.Field("width", &WideTransform::width); }
};

// Refers to a transform of that type.
class WideUser : public Engine::Component {
public:
    Engine::Ref<WideTransform> rect;
    static void Reflect(Engine::TypeBuilder<WideUser>& type) { type.Field("rect", &WideUser::rect); }
};

// Records what it sees in its creation step.
class AwakeWatcher : public Engine::Component {
public:
    Engine::Ref<Target> target;
    // Kept apart from sawTarget, so that a test can tell a step that did not run from one that ran
    // before the reference was connected.
    bool awoke = false;
    bool sawTarget = false;
    void Awake() override {
        awoke = true;
        // Looks the reference up during the step itself; a later look could succeed although the
        // target was missing at this moment.
        sawTarget = target.Get() != nullptr;
    }
    static void Reflect(Engine::TypeBuilder<AwakeWatcher>& type) { type.Field("target", &AwakeWatcher::target); }
};

// Instantiates its template in the step it is told to: under its own object or at the root.
enum class SpawnStep { Awake = 0, Start = 1 };
// Lets the files give the step as a word, "Awake" or "Start".
inline Engine::EnumNames<SpawnStep> ReflectEnum(SpawnStep) {
    return {{SpawnStep::Awake, "Awake"}, {SpawnStep::Start, "Start"}};
}
class Spawner : public Engine::Component {
public:
    Engine::AssetRef<Engine::Template> prefab;
    SpawnStep step = SpawnStep::Start;
    bool underItself = true;
    // The step has to be set before this runs. If it changes from Start to Awake afterwards,
    // neither method spawns anything: this one has passed, and Start no longer matches.
    void Awake() override {
        if (step == SpawnStep::Awake) Spawn();
    }
    void Start() override {
        if (step == SpawnStep::Start) Spawn();
    }
    void Spawn() {
        // An empty prefab spawns nothing. A null parent puts the new objects at the root of the
        // world.
        if (prefab) Engine::Instantiate(*prefab, underItself ? &GetTransform() : nullptr);
    }
    static void Reflect(Engine::TypeBuilder<Spawner>& type) {
        type.Field("prefab", &Spawner::prefab).Field("step", &Spawner::step).Field("underItself", &Spawner::underItself);
    }
};

// Defined after Target, so that the fields referring to it are described with the complete type.
// It must stay inline, since several source files include this header.
inline void Probe::Reflect(Engine::TypeBuilder<Probe>& type) {
    type.Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("time", &Probe::time)
        .Field("label", &Probe::label)
        .Field("mode", &Probe::mode)
        .Field("level", &Probe::level)
        .Field("offset", &Probe::offset)
        .Field("turn", &Probe::turn)
        .Field("tint", &Probe::tint)
        .Field("orbit", &Probe::orbit)
        .Field("orbits", &Probe::orbits)
        .Field("names", &Probe::names)
        .Field("other", &Probe::other)
        .Field("otherTransform", &Probe::otherTransform)
        .Field("target", &Probe::target)
        .Field("targets", &Probe::targets)
        .Field("info", &Probe::info)
        .Field("text", &Probe::text)
        .Field("onClick", &Probe::onClick)
        .Field("onValue", &Probe::onValue);
}

}  // namespace AssetTesting
