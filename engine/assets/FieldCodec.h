/*
 * Turns field values into JSON and back, with the converter picked at compile time from the
 * field's type. Codecs for lists, vectors and maps work through their elements, using the element
 * type's own codec, so nested types are handled by recursion. Read returns nothing: failures go to
 * the context, and a caller that must know about them compares error counts. A FieldScope puts an
 * index or list name on the context's path, so it must still be open when the message is reported.
 * References, assets and events pass their work to the context or to functions in Codec.
 */
#pragma once
// How each kind of field is read from and written to JSON. Other modules add kinds by
// specialising FieldCodec<T> with
//   static void Read(T& value, const Json& json, ReadContext& context);   // report with context.Error
//   static Json Write(const T& value, WriteContext& context);
// A reader that finds a value of the wrong form reports an error and leaves the field as
// it was (its default), so the rest of the file still loads.

#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneEvent.h"
#include "engine/assets/Serialization.h"
#include "engine/assets/SerializedMap.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

// A forward declaration is enough here, since the functions below only take a TypeInfo by
// reference.
class TypeInfo;
template <class T>
const TypeInfo& TypeOf();
// Gives the type name used in the error messages of the enum, reference and asset codecs.
std::string FileTypeName(const std::type_info& type);

// Enable is the slot for std::enable_if_t: a partial specialisation for a whole family of types
// (integers, enums, maps, events) drops out when its condition is false. A specialisation for one
// exact type leaves it at void.
template <class T, class Enable = void>
struct FieldCodec {
    // The condition depends on T, so it fails only when this primary template is instantiated,
    // that is, when no specialisation matched. A plain false could be rejected as soon as the
    // header is read.
    static_assert(sizeof(T) == 0,
                  "no field codec for this type: use a supported kind, register the type with a Reflect "
                  "declaration, or specialise Engine::FieldCodec");
};

namespace Codec {

// The JSON kind of a value, for messages ("a string", "a number", "null").
std::string Describe(const Json& value);
// expected is a phrase such as "a list" that fits into a sentence. The function returns void, so a
// reader can report and leave in one statement: return Codec::Mismatch(...).
void Mismatch(ReadContext& context, std::string_view expected, const Json& found);

// Floats are written with the shortest text that reads back as the same float; NaN and
// infinities as the strings "NaN", "Infinity" and "-Infinity".
Json FloatValue(float value);
Json DoubleValue(double value);
// On false the caller does the reporting, after opening a scope for the element if it needs one.
// The list codec relies on this: it tries the number first and goes through the full reader only
// if that fails.
bool ReadNumber(const Json& json, double& out);
// A number read for a float field: a finite number beyond the range of float is an error
// (false: the field keeps its value); NaN or an infinity is read as it is, with a warning,
// since no stored field gives them a meaning.
bool FitsFloat(double value, const Json& json, ReadContext& context);
// The same for a double field: NaN or an infinity is read with a warning.
void WarnIfNotFinite(double value, const Json& json, ReadContext& context);

// Reading and writing of the object-side kinds, implemented with the loader.
// The stored form of a reference (a transform is stored as its scene object).
Json WriteReference(const Object* object, WriteContext& context);
// Fits into the message "<json> is <description>, not a <type>" of the Ref codec.
std::string DescribeObject(const Object* object);
// Takes the common base of the event types, so one function that is not a template serves them
// all.
void ReadBindings(SceneEventBase& event, const Json& json, ReadContext& context);
Json WriteBindings(const SceneEventBase& event, WriteContext& context);
// value is untyped, so type must describe the object it points to; nothing in the signature checks
// that the two agree.
void ReadValueType(const TypeInfo& type, void* value, const Json& json, ReadContext& context);
Json WriteValueType(const TypeInfo& type, const void* value, WriteContext& context);
// load is the typed loader of the asset kind wanted, passed as a function pointer so that this
// function need not be a template. A null result means there is nothing to assign, and the
// AssetRef codec then leaves its field alone.
std::shared_ptr<Asset> ReadAsset(const Json& json, ReadContext& context, const std::type_info& expected,
                                 std::shared_ptr<Asset> (*load)(AssetStore&, std::string_view));

// The Ref codec takes a null result to mean that the object cannot serve as a T, and reports an
// error.
template <class T>
T* ConvertTo(Object* object);

}  // namespace Codec

// ---------------------------------------------------------------- scalars

template <>
struct FieldCodec<bool> {
    static void Read(bool& value, const Json& json, ReadContext& context) {
        // Only JSON true and false pass; the numbers 0 and 1 are a mismatch.
        if (!json.is_boolean()) return Codec::Mismatch(context, "true or false", json);
        value = json.get<bool>();
    }
    static Json Write(const bool& value, WriteContext&) { return value; }
};

// Covers the integer types except bool, which has its own codec above. The character types count
// as integral too, so a char is read from a whole number and not from text.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& value, const Json& json, ReadContext& context) {
        // This test comes first because is_number_integer is also true for unsigned values.
        // Fetching those as int64_t would turn numbers above its maximum negative.
        if (json.is_number_unsigned()) {
            auto v = json.get<uint64_t>();
            // The comparison is made in uint64_t, before any narrowing. For int8_t the number 200
            // is above 127 and is reported; for uint8_t the limit is 255 and 200 passes.
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                return context.Error("the number " + json.dump() + " is out of range");
            }
            value = static_cast<T>(v);
        } else if (json.is_number_integer()) {
            auto v = json.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0) return context.Error("the number " + json.dump() + " is out of range");
            } else {
                // Both ends are checked in int64_t before the cast. For int8_t, -129 is below -128
                // and is reported, while -128 itself is kept.
                if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
                    return context.Error("the number " + json.dump() + " is out of range");
                }
            }
            value = static_cast<T>(v);
        } else {
            // A number held as floating point ends here too, even a whole one such as 3.0.
            Codec::Mismatch(context, "a whole number", json);
        }
    }
    static Json Write(const T& value, WriteContext&) { return value; }
};

template <>
struct FieldCodec<float> {
    static void Read(float& value, const Json& json, ReadContext& context) {
        double v = 0.0;
        if (!Codec::ReadNumber(json, v)) return Codec::Mismatch(context, "a number", json);
        // The range is checked while the number is still a double, because converting a double
        // beyond float's range is undefined behaviour. FitsFloat has reported the error by the
        // time it returns false.
        if (!Codec::FitsFloat(v, json, context)) return;
        value = static_cast<float>(v);
    }
    static Json Write(const float& value, WriteContext&) { return Codec::FloatValue(value); }
};

template <>
struct FieldCodec<double> {
    static void Read(double& value, const Json& json, ReadContext& context) {
        double v = 0.0;
        if (!Codec::ReadNumber(json, v)) return Codec::Mismatch(context, "a number", json);
        // Only a warning, so the value is stored whatever it is. No range check is needed, since v
        // already has the field's type.
        Codec::WarnIfNotFinite(v, json, context);
        value = v;
    }
    static Json Write(const double& value, WriteContext&) { return Codec::DoubleValue(value); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& value, const Json& json, ReadContext& context) {
        if (!json.is_string()) return Codec::Mismatch(context, "a string", json);
        value = json.get<std::string>();
    }
    static Json Write(const std::string& value, WriteContext&) { return value; }
};

// ---------------------------------------------------------------- enums

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires { ReflectEnum(E{}); };

// An enum is stored by name when ReflectEnum can be called for it, and as a number otherwise. The
// choice is made with if constexpr, so an enum without names never touches Table().
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;

    static void Read(E& value, const Json& json, ReadContext& context) {
        if (json.is_string()) {
            if constexpr (HasEnumNames<E>) {
                const std::string& text = json.get_ref<const std::string&>();
                // Names are compared exactly, including upper and lower case.
                for (const auto& entry : Table()) {
                    if (entry.second == text) {
                        value = entry.first;
                        return;
                    }
                }
                return context.Error("'" + text + "' is not a value of " + FileTypeName(typeid(E)) + " (" +
                                     Names() + ")");
            } else {
                return context.Error("the values of " + FileTypeName(typeid(E)) + " are stored as numbers");
            }
        }
        if (!json.is_number_integer()) return Codec::Mismatch(context, "a value name or a whole number", json);
        Underlying raw{};
        FieldCodec<Underlying>::Read(raw, json, context);
        E candidate = static_cast<E>(raw);
        if constexpr (HasEnumNames<E>) {
            // A number is accepted for a named enum only if the table lists it: with entries for 0
            // and 1, the number 2 is reported and value stays as it was. An enum without names has
            // no such check.
            bool known = false;
            for (const auto& entry : Table()) known = known || entry.first == candidate;
            if (!known) {
                return context.Error(json.dump() + " is not a value of " + FileTypeName(typeid(E)) + " (" + Names() +
                                     ")");
            }
        }
        value = candidate;
    }
    static Json Write(const E& value, WriteContext&) {
        if constexpr (HasEnumNames<E>) {
            // If two names share a value, the first in the table is written. A value without a
            // name falls through to its number below.
            for (const auto& entry : Table()) {
                if (entry.first == value) return std::string(entry.second);
            }
        }
        return static_cast<Underlying>(value);
    }

private:
    // The names, made once.
    static const auto& Table()
        requires HasEnumNames<E>
    {
        static const auto table = ReflectEnum(E{});
        return table;
    }
    // The names joined for an error message: entries A and B give "A, B". Empty for an enum
    // without names.
    static std::string Names() {
        std::string out;
        if constexpr (HasEnumNames<E>) {
            for (const auto& entry : Table()) {
                if (!out.empty()) out += ", ";
                out += entry.second;
            }
        }
        return out;
    }
};

// ---------------------------------------------------------------- vectors and colours

template <glm::length_t L, class T, glm::qualifier Q>
struct FieldCodec<glm::vec<L, T, Q>> {
    static void Read(glm::vec<L, T, Q>& value, const Json& json, ReadContext& context) {
        // The length must match exactly; a shorter list is not filled up. After this check, the
        // index below cannot run past the end.
        if (!json.is_array() || json.size() != static_cast<size_t>(L)) {
            return Codec::Mismatch(context, "a list of " + std::to_string(L) + " numbers", json);
        }
        // Elements are collected in a copy, so a return part-way leaves value whole. For a float
        // vector, [1, "x", 3] stops at index 1 and the 1 already read is thrown away.
        glm::vec<L, T, Q> out = value;
        for (glm::length_t i = 0; i < L; ++i) {
            const Json& item = json[static_cast<size_t>(i)];
            T element{};
            if constexpr (std::is_floating_point_v<T>) {
                // The element's place is pushed only for a message: vectors are read by the
                // thousand when a scene loads.
                double v = 0.0;
                if (!Codec::ReadNumber(item, v)) {
                    // The scope must be a named object that lives until the return has made its
                    // message; then the message carries the index.
                    SerialContext::FieldScope scope(context, static_cast<size_t>(i));
                    return Codec::Mismatch(context, "a number", item);
                }
                // Ordinary numbers skip this block and its scope. A double vector enters it too
                // for finite values above float's maximum, but those are then stored as they are.
                if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
                    SerialContext::FieldScope scope(context, static_cast<size_t>(i));
                    if constexpr (std::is_same_v<T, float>) {
                        // False only for a finite number too large for float. NaN and infinities
                        // come back true, after their warning, and are stored.
                        if (!Codec::FitsFloat(v, item, context)) return;
                    } else {
                        Codec::WarnIfNotFinite(v, item, context);
                    }
                }
                element = static_cast<T>(v);
            } else {
                SerialContext::FieldScope scope(context, static_cast<size_t>(i));
                FieldCodec<T>::Read(element, item, context);
            }
            out[i] = element;
        }
        value = out;
    }
    static Json Write(const glm::vec<L, T, Q>& value, WriteContext& context) {
        Json out = Json::array();
        for (glm::length_t i = 0; i < L; ++i) out.push_back(FieldCodec<T>::Write(value[i], context));
        return out;
    }
};

// Quaternions as [x, y, z, w].
template <class T, glm::qualifier Q>
struct FieldCodec<glm::qua<T, Q>> {
    static void Read(glm::qua<T, Q>& value, const Json& json, ReadContext& context) {
        // Starts from the current components, in the stored order x, y, z, w.
        glm::vec<4, T, Q> v(value.x, value.y, value.z, value.w);
        if (!json.is_array() || json.size() != 4) return Codec::Mismatch(context, "a list [x, y, z, w]", json);
        // The vector reader returns nothing, so a higher error count afterwards is the sign that
        // an element failed. Warnings, such as the one for NaN, are not meant to stop the
        // assignment.
        int errors = context.Report().ErrorCount();
        FieldCodec<glm::vec<4, T, Q>>::Read(v, json, context);
        if (context.Report().ErrorCount() != errors) return;
        // This constructor takes w first, unlike the stored order. The identity rotation is stored
        // as [0, 0, 0, 1] and built here as (1, 0, 0, 0).
        value = glm::qua<T, Q>(v.w, v.x, v.y, v.z);
    }
    static Json Write(const glm::qua<T, Q>& value, WriteContext& context) {
        return FieldCodec<glm::vec<4, T, Q>>::Write(glm::vec<4, T, Q>(value.x, value.y, value.z, value.w), context);
    }
};

// Colours as [r, g, b, a]; [r, g, b] reads with alpha 1.
template <>
struct FieldCodec<Color> {
    static void Read(Color& value, const Json& json, ReadContext& context) {
        // Besides checking the form, this bounds the loop below: more than four entries would
        // write past the end of channels.
        if (!json.is_array() || (json.size() != 3 && json.size() != 4)) {
            return Codec::Mismatch(context, "a list [r, g, b, a]", json);
        }
        // The 1 in the last place is the alpha that remains when only three numbers are given; the
        // zeros are always overwritten.
        float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (size_t i = 0; i < json.size(); ++i) {
            double v = 0.0;
            if (!Codec::ReadNumber(json[i], v)) {
                SerialContext::FieldScope scope(context, i);
                return Codec::Mismatch(context, "a number", json[i]);
            }
            if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
                SerialContext::FieldScope scope(context, i);
                // A number such as 1e39 ends the read here, before value is touched, so a colour
                // is replaced whole or not at all.
                if (!Codec::FitsFloat(v, json[i], context)) return;
            }
            channels[i] = static_cast<float>(v);
        }
        value = Color(channels[0], channels[1], channels[2], channels[3]);
    }
    static Json Write(const Color& value, WriteContext&) {
        // Four numbers are written even when alpha is 1, so a colour read from [r, g, b] is saved
        // in the longer form.
        return Json::array({Codec::FloatValue(value.r), Codec::FloatValue(value.g), Codec::FloatValue(value.b),
                            Codec::FloatValue(value.a)});
    }
};

// ---------------------------------------------------------------- lists

template <class E, class A>
struct FieldCodec<std::vector<E, A>> {
    static void Read(std::vector<E, A>& value, const Json& json, ReadContext& context) {
        if (!json.is_array()) return Codec::Mismatch(context, "a list", json);
        // The list gets its full length at once, filled with default elements. An element that
        // fails to read keeps that default and the rest keep their places: [1, "x", 3] as floats
        // gives 1, 0, 3 and one error.
        std::vector<E, A> out(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            if constexpr (std::is_floating_point_v<E>) {
                // Numbers are read without their place unless one needs a message.
                double v = 0.0;
                // The float limit applies only to float lists. A number such as 1e39 fails it and
                // goes through the full reader below, which tries again with the index in place
                // and reports the error.
                if (Codec::ReadNumber(json[i], v) && std::isfinite(v) &&
                    (!std::is_same_v<E, float> || std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) {
                    out[i] = static_cast<E>(v);
                    continue;
                }
            }
            SerialContext::FieldScope scope(context, i);
            if constexpr (std::is_same_v<E, bool>) {
                // std::vector<bool> packs its elements and gives out proxy objects, which cannot
                // bind to the bool& that Read takes, so the element goes through a local.
                bool element = false;
                FieldCodec<bool>::Read(element, json[i], context);
                out[i] = element;
            } else {
                FieldCodec<E>::Read(out[i], json[i], context);
            }
        }
        // The old content is replaced, not added to; an empty JSON list therefore empties the
        // field.
        value = std::move(out);
    }
    static Json Write(const std::vector<E, A>& value, WriteContext& context) {
        Json out = Json::array();
        for (size_t i = 0; i < value.size(); ++i) {
            SerialContext::FieldScope scope(context, i);
            if constexpr (std::is_same_v<E, bool>) {
                out.push_back(static_cast<bool>(value[i]));
            } else {
                out.push_back(FieldCodec<E>::Write(value[i], context));
            }
        }
        return out;
    }
};

namespace Codec {
// Used only inside decltype and requires, so it needs no body. Passing a pointer to a derived
// class lets the compiler deduce K and V from its SerializedMap base, which matching on the type
// itself would not do.
template <class K, class V>
std::pair<K, V> MapTypes(const SerializedMap<K, V>*);
template <class T>
concept IsSerializedMap = requires(const T* map) { Codec::MapTypes(map); };
}  // namespace Codec

// A SerializedMap, or a class derived from one.
template <class M>
struct FieldCodec<M, std::enable_if_t<Codec::IsSerializedMap<M>>> {
    using Types = decltype(Codec::MapTypes(static_cast<const M*>(nullptr)));
    using K = typename Types::first_type;
    using V = typename Types::second_type;

    // Takes the base type, so a derived map binds to it. The map is changed only through
    // LoadLists, after both lists have been read.
    static void Read(SerializedMap<K, V>& map, const Json& json, ReadContext& context) {
        if (!json.is_object()) return Codec::Mismatch(context, "an object with \"keys\" and \"values\" lists", json);
        // The optionals keep a missing list apart from an empty one: without a "keys" entry keys
        // holds nothing, while "keys": [] gives a list of length 0.
        std::optional<std::vector<K>> keys;
        std::optional<std::vector<V>> values;
        auto keysIt = json.find("keys");
        auto valuesIt = json.find("values");
        if (keysIt != json.end()) {
            SerialContext::FieldScope scope(context, "keys");
            std::vector<K> list;
            // The list codec would report this too, but would leave list empty, and that would
            // then pass for a real list. Returning here keeps LoadLists from being called at all.
            if (!keysIt->is_array()) return Codec::Mismatch(context, "a list", *keysIt);
            FieldCodec<std::vector<K>>::Read(list, *keysIt, context);
            keys = std::move(list);
        }
        if (valuesIt != json.end()) {
            SerialContext::FieldScope scope(context, "values");
            std::vector<V> list;
            if (!valuesIt->is_array()) return Codec::Mismatch(context, "a list", *valuesIt);
            // A bad element still counts towards the length, so later values stay lined up with
            // their keys.
            FieldCodec<std::vector<V>>::Read(list, *valuesIt, context);
            values = std::move(list);
        }
        for (const auto& entry : json.items()) {
            if (entry.key() != "keys" && entry.key() != "values") {
                context.Warning("unknown entry '" + entry.key() + "' is skipped");
            }
        }
        // The lists are moved away here, so the messages below take their facts from the JSON
        // iterators instead.
        switch (map.LoadLists(std::move(keys), std::move(values))) {
            case MapLoad::MissingList:
                // If both lists are missing, the message names "keys".
                context.Warning(std::string("the \"") + (keysIt == json.end() ? "keys" : "values") +
                                "\" list is missing; the map keeps what it held");
                break;
            case MapLoad::LengthMismatch:
                context.Warning("the keys and values lists differ in length (" + std::to_string(keysIt->size()) +
                                " and " + std::to_string(valuesIt->size()) + "); the map keeps what it held");
                break;
            default: break;
        }
    }
    static Json Write(const SerializedMap<K, V>& map, WriteContext& context) {
        Json keys = Json::array();
        Json values = Json::array();
        // Both lists are filled in the same pass, so entry i of one belongs to entry i of the
        // other; Read depends on that.
        for (size_t i = 0; i < map.Pairs().size(); ++i) {
            const auto& pair = map.Pairs()[i];
            {
                // The inner braces close this scope before the one for "values" opens; otherwise
                // "values" would be nested under "keys" in the path.
                SerialContext::FieldScope scope(context, "keys");
                keys.push_back(FieldCodec<K>::Write(pair.first, context));
            }
            SerialContext::FieldScope scope(context, "values");
            values.push_back(FieldCodec<V>::Write(pair.second, context));
        }
        Json out = Json::object();
        out["keys"] = std::move(keys);
        out["values"] = std::move(values);
        return out;
    }
};

// ---------------------------------------------------------------- references

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& ref, const Json& json, ReadContext& context) {
        // found keeps two cases apart that both give a null object: a reference that really is
        // null clears ref, and one that could not be resolved leaves it as it was.
        bool found = true;
        Object* object = context.ResolveReference(json, found);
        if (!found) return;
        if (object == nullptr) {
            ref = nullptr;
            return;
        }
        // The reference may resolve to an object of another kind, so it is converted and checked
        // before ref changes.
        T* target = Codec::ConvertTo<T>(object);
        if (target == nullptr) {
            return context.Error(json.dump() + " is " + Codec::DescribeObject(object) + ", not a " +
                                 FileTypeName(typeid(T)));
        }
        ref = target;
    }
    static Json Write(const Ref<T>& ref, WriteContext& context) { return Codec::WriteReference(ref.Get(), context); }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static void Read(AssetRef<T>& ref, const Json& json, ReadContext& context) {
        // JSON null is a valid value that clears the reference, unlike a failed load below, which
        // leaves it.
        if (json.is_null()) {
            ref.Reset();
            return;
        }
        std::shared_ptr<Asset> asset = Codec::ReadAsset(json, context, typeid(T), &LoadAs);
        if (!asset) return;
        // ReadAsset returns the base type, so the real type is checked here at run time. Asking
        // for a T does not by itself prove that the asset is one.
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) {
            return context.Error(json.dump() + " is a " + asset->TypeName() + ", not a " + FileTypeName(typeid(T)));
        }
        ref = std::move(typed);
    }
    static Json Write(const AssetRef<T>& ref, WriteContext& context) {
        return context.AssetReference(std::static_pointer_cast<Asset>(ref.Shared()));
    }

private:
    // Wraps the typed Load<T> in the one signature that ReadAsset accepts. The cast goes from T up
    // to its base Asset, so it needs no run-time check.
    static std::shared_ptr<Asset> LoadAs(AssetStore& store, std::string_view path) {
        return std::static_pointer_cast<Asset>(store.Load<T>(path).Shared());
    }
};

// ---------------------------------------------------------------- events

// SceneEvent, SceneEventOf<A>, or a class derived from one.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_base_of_v<SceneEventBase, E>>> {
    // Taking the base class lets this one codec serve the derived event types without converting
    // them.
    static void Read(SceneEventBase& event, const Json& json, ReadContext& context) {
        Codec::ReadBindings(event, json, context);
    }
    static Json Write(const SceneEventBase& event, WriteContext& context) {
        return Codec::WriteBindings(event, context);
    }
};

}  // namespace Engine
