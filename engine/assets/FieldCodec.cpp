/*
 * Turns JSON into engine values and back for numbers, references, assets, nested value types and
 * event bindings. Readers report problems to the context, which keeps the current place in the
 * file, and then go on, so one bad value does not stop the rest of the load. Number writing and
 * reading are a pair, with non-finite values stored as strings that ReadNumber takes back.
 * ReadBindings and WriteBindings are a pair too: a new argument kind has to be added to both.
 */
#include "engine/assets/FieldCodec.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/SceneObject.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine::Codec {

std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + value.dump();
        case Json::value_t::string: {
            std::string text = value.get<std::string>();
            // A text of 41 bytes or more is cut to 37 plus three dots, so at most 40 are shown.
            if (text.size() > 40) text = text.substr(0, 37) + "...";
            return "the string \"" + text + "\"";
        }
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "a value of another kind";
    }
}

void Mismatch(ReadContext& context, std::string_view expected, const Json& found) {
    context.Error("expected " + std::string(expected) + ", found " + Describe(found));
}

Json FloatValue(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[48];
    // The JSON number is a double, and widening 0.1f directly would store 0.10000000149011612.
    // to_chars gives the shortest text that reads back as the same float, "0.1", and parsing that
    // as a double stores 0.1.
    auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double shortest = static_cast<double>(value);
    std::from_chars(buffer, written.ptr, shortest);
    if (shortest == std::floor(shortest) && std::fabs(shortest) < 1e15) {
        return static_cast<int64_t>(shortest) == 0 && std::signbit(value) ? Json(-0.0) : Json(shortest);
    }
    return shortest;
}

Json DoubleValue(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// Only the three exact spellings that the writers above produce are accepted as strings, so "1.5"
// in quotes is refused. out is left alone when the result is false.
bool ReadNumber(const Json& json, double& out) {
    if (json.is_number()) {
        out = json.get<double>();
        return true;
    }
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (text == "NaN") {
            out = std::nan("");
            return true;
        }
        if (text == "Infinity") {
            out = HUGE_VAL;
            return true;
        }
        if (text == "-Infinity") {
            out = -HUGE_VAL;
            return true;
        }
    }
    return false;
}

bool FitsFloat(double value, const Json& json, ReadContext& context) {
    // Tested first because infinity would fail the range check below. A non-finite value is
    // allowed with a warning, while 1e39, beyond the float limit of about 3.4e38, is an error and
    // gives false.
    if (!std::isfinite(value)) {
        context.Warning("the value " + json.dump() + " is not a finite number");
        return true;
    }
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        context.Error("the number " + json.dump() + " is out of the range of a float field");
        return false;
    }
    return true;
}

void WarnIfNotFinite(double value, const Json& json, ReadContext& context) {
    if (!std::isfinite(value)) context.Warning("the value " + json.dump() + " is not a finite number");
}

// A Transform is stored as a reference to its scene object. A null object comes out of the cast as
// null and goes on to context.Reference.
Json WriteReference(const Object* object, WriteContext& context) {
    if (const auto* transform = dynamic_cast<const Transform*>(object)) {
        return context.Reference(&transform->GetSceneObject());
    }
    return context.Reference(object);
}

std::string DescribeObject(const Object* object) {
    if (object == nullptr) return "null";
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(object)) {
        return "the object '" + sceneObject->Name() + "'";
    }
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        return "the component " + component->ToString();
    }
    return object->ToString();
}

void ReadValueType(const TypeInfo& type, void* value, const Json& json, ReadContext& context) {
    if (!json.is_object()) return Mismatch(context, "an object of " + type.Name() + " fields", json);
    type.ReadFields(value, json, context);
}

Json WriteValueType(const TypeInfo& type, const void* value, WriteContext& context) {
    return type.WriteFields(value, context);
}

std::shared_ptr<Asset> ReadAsset(const Json& json, ReadContext& context, const std::type_info& expected,
                                 std::shared_ptr<Asset> (*load)(AssetStore&, std::string_view)) {
    if (!json.is_string()) {
        Mismatch(context, "an asset path or null", json);
        return nullptr;
    }
    const std::string& text = json.get_ref<const std::string&>();
    // A leading "#" names an asset stored in this same file: "#mesh1" looks up the key "mesh1".
    // That needs no store, so it is handled before the store check.
    if (!text.empty() && text.front() == '#') {
        std::shared_ptr<Asset> asset = context.Embedded(std::string_view(text).substr(1));
        if (!asset) context.Error("no asset with the key '" + text.substr(1) + "' is stored in this file");
        return asset;
    }
    if (context.Store() == nullptr) {
        context.Error("the " + FileTypeName(expected) + " '" + text + "' cannot be loaded here (no asset store)");
        return nullptr;
    }
    // A referenced file that fails to load with AssetError becomes an error at this field and a
    // null asset, so the file that refers to it still loads.
    try {
        return load(*context.Store(), text);
    } catch (const AssetError& error) {
        context.Error(error.what());
        return nullptr;
    }
}

// ---------------------------------------------------------------- bindings

namespace {

// Serves both as the list of known argument entries and as the order in which they are tried. The
// last branch in ReadBindings takes a key not tested before it as dynamic, so a new key needs a
// branch of its own.
const char* const kArgumentKeys[] = {"bool", "int", "float", "string", "object", "dynamic"};

}  // namespace

void ReadBindings(SceneEventBase& event, const Json& json, ReadContext& context) {
    if (!json.is_array()) return Mismatch(context, "a list of bindings", json);
    // Cleared only once the value is known to be a list; a value of another kind keeps the
    // bindings the event had. From here on a bad entry is skipped and the others still bind.
    event.ClearBindings();
    for (size_t i = 0; i < json.size(); ++i) {
        SerialContext::FieldScope at(context, i);
        const Json& binding = json[i];
        if (!binding.is_object()) {
            Mismatch(context, "a binding {\"target\": id, \"operation\": name}", binding);
            continue;
        }
        for (const auto& item : binding.items()) {
            const std::string& key = item.key();
            bool known = key == "target" || key == "operation";
            for (const char* k : kArgumentKeys) known = known || key == k;
            if (!known) {
                SerialContext::FieldScope entry(context, key);
                context.Warning("unknown entry '" + key + "' of a binding is skipped");
            }
        }
        Object* target = nullptr;
        {
            // The inner block ends this scope, so later problems of the binding are not placed at
            // "target".
            SerialContext::FieldScope entry(context, "target");
            auto it = binding.find("target");
            if (it == binding.end()) {
                context.Error("a binding needs a target");
                continue;
            }
            bool found = true;
            target = context.ResolveReference(*it, found);
            if (!found) continue;
            if (target == nullptr) {
                context.Error("the binding's target is null");
                continue;
            }
        }
        auto op = binding.find("operation");
        if (op == binding.end() || !op->is_string()) {
            SerialContext::FieldScope entry(context, "operation");
            context.Error(op == binding.end() ? "a binding needs an operation" : "expected an operation name, found " +
                                                                                      Describe(*op));
            continue;
        }
        BindingArgument argument = BindingArgument::None;
        SceneArgument value;
        int given = 0;
        bool bad = false;
        for (const char* key : kArgumentKeys) {
            auto it = binding.find(key);
            if (it == binding.end()) continue;
            ++given;
            SerialContext::FieldScope entry(context, key);
            std::string k = key;
            if (k == "bool") {
                argument = BindingArgument::Bool;
                if (!it->is_boolean()) bad = true, Mismatch(context, "true or false", *it);
                else value = SceneArgument::Bool(it->get<bool>());
            } else if (k == "int") {
                argument = BindingArgument::Int;
                int v = 0;
                // Success of the int reader is judged by whether the report grew, so a warning
                // drops the binding as well as an error. For a float, the warning about NaN or
                // infinity keeps it.
                size_t before = context.Report().Diagnostics().size();
                FieldCodec<int>::Read(v, *it, context);
                bad = bad || context.Report().Diagnostics().size() != before;
                value = SceneArgument::Int(v);
            } else if (k == "float") {
                argument = BindingArgument::Float;
                double v = 0.0;
                if (!ReadNumber(*it, v)) bad = true, Mismatch(context, "a number", *it);
                else if (!FitsFloat(v, *it, context)) bad = true;
                else value = SceneArgument::Float(static_cast<float>(v));
            } else if (k == "string") {
                argument = BindingArgument::String;
                if (!it->is_string()) bad = true, Mismatch(context, "a string", *it);
                else value = SceneArgument::String(it->get<std::string>());
            } else if (k == "object") {
                argument = BindingArgument::Object;
                bool found = true;
                Object* object = context.ResolveReference(*it, found);
                if (!found) bad = true;
                value = SceneArgument::ObjectRef(object);
            } else {
                argument = BindingArgument::Dynamic;
                // The value false is refused: a binding without a dynamic argument leaves the
                // entry out.
                if (!it->is_boolean() || !it->get<bool>()) bad = true, Mismatch(context, "true", *it);
            }
        }
        // Counted over the whole loop, so wrong values are reported as well. {"int": 1, "bool":
        // true} gives two and is refused; no argument entry at all leaves BindingArgument::None.
        if (given > 1) {
            context.Error("a binding gives at most one of bool, int, float, string, object or dynamic");
            continue;
        }
        if (bad) continue;
        SerialContext::FieldScope entry(context, "operation");
        // Bind answers with an empty text on success; otherwise its text is reported at
        // "operation".
        std::string problem = event.Bind(*target, op->get<std::string>(), argument, value);
        if (!problem.empty()) context.Error(problem);
    }
}

Json WriteBindings(const SceneEventBase& event, WriteContext& context) {
    Json out = Json::array();
    for (size_t i = 0; i < event.Bindings().size(); ++i) {
        const SceneBinding& binding = event.Bindings()[i];
        SerialContext::FieldScope at(context, i);
        Object* target = binding.target.Get();
        // Of three handlers with the second one lost, two are written, and the warning is placed
        // at index 1 of the event's list, which is not the index in the file.
        if (target == nullptr) {
            context.Warning("the handler '" + binding.operation + "' has lost its target and is not stored");
            continue;
        }
        Json entry = Json::object();
        entry["target"] = context.Reference(target);
        entry["operation"] = binding.operation;
        // Writes the one key that ReadBindings turns back into the same kind; None writes no key
        // and is read back as None. Floats go through FloatValue, so 0.1f is stored as 0.1.
        switch (binding.argument) {
            case BindingArgument::None: break;
            case BindingArgument::Bool: entry["bool"] = binding.value.boolValue; break;
            case BindingArgument::Int: entry["int"] = binding.value.intValue; break;
            case BindingArgument::Float: entry["float"] = FloatValue(binding.value.floatValue); break;
            case BindingArgument::String: entry["string"] = binding.value.stringValue; break;
            case BindingArgument::Object: entry["object"] = context.Reference(binding.value.objectValue.Get()); break;
            case BindingArgument::Dynamic: entry["dynamic"] = true; break;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace Engine::Codec
