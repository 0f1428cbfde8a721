/*
 * Builds a run-time description of a C++ class from its Reflect function, with type-erased ways to
 * create, convert, read and write its objects. A registration macro leads to TypeOf, which makes a
 * TypeInfo, lets TypeFactory set its function pointers, runs Reflect through a TypeBuilder and
 * hands the result to TypeRegistry. Field calls add a MemberField that uses the FieldCodec of the
 * member's type; Operation calls add an invoker that takes its value from a SceneArgument through
 * Parameter. Objects pass between these parts as void*, so a pointer must hold the address of
 * exactly the class whose description receives it.
 */
#pragma once
// Template machinery behind Reflect.h; included by it.

#include "engine/assets/Asset.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Reflect.h"
#include "engine/core/TypeName.h"
#include "engine/scene/SceneObject.h"

#include <stdexcept>
#include <string_view>

namespace Engine {

// Describes a type that cannot carry a static Reflect (a class of another module):
//   template <> struct Engine::Reflector<SceneObject> { static void Reflect(TypeBuilder<SceneObject>&); };
template <class T>
struct Reflector {};

// The primary Reflector is empty, so this holds only where a specialisation is visible; declare
// that before the type is first described.
template <class T>
concept HasExternalReflect = requires(TypeBuilder<T>& builder) { Reflector<T>::Reflect(builder); };

// Scene objects, components and assets are excluded, so the codec below never embeds one as a
// nested object. T must be complete here because its bases are examined.
template <class T>
concept IsReflectedValue = std::is_class_v<T> && !std::is_base_of_v<Object, T> && !std::is_base_of_v<Asset, T> &&
                           (HasReflect<T> || HasExternalReflect<T>);

// Tests whether the call compiles, so an inherited OnAfterLoad counts, while a private one or one
// with other parameters gives false without an error and is not called.
template <class T>
concept HasAfterLoad = requires(T& value, ReadContext& context) { value.OnAfterLoad(context); };

template <class T>
constexpr TypeCategory CategoryOf() {
    if constexpr (std::is_base_of_v<Component, T>) {
        return TypeCategory::Component;
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        return TypeCategory::Asset;
    } else if constexpr (std::is_same_v<T, SceneObject>) {
        return TypeCategory::SceneObject;
    } else {
        return TypeCategory::Value;
    }
}

namespace Codec {

// The object to store in a Ref<T> or pass for a T* parameter: the object itself when it is
// a T, a scene object's first component (or its transform) of type T, a component's scene
// object when T is SceneObject, or none.
template <class T>
T* ConvertTo(Object* object) {
    if (object == nullptr) return nullptr;
    // Must come before the lookups below: when the reference names one of several components of
    // type T, that very one is kept. A component of another type yields none, as its siblings are
    // not searched.
    if (auto* direct = dynamic_cast<T*>(object)) return direct;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) return sceneObject->GetComponent<T>();
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
        if (auto* component = dynamic_cast<Component*>(object)) return &component->GetSceneObject();
    }
    return nullptr;
}

}  // namespace Codec

// Reflected value types (structs) are objects of their fields.
template <class T>
struct FieldCodec<T, std::enable_if_t<IsReflectedValue<T>>> {
    // TypeOf<T> is called when a value is read or written, not when the field is declared. A
    // struct holding a vector of itself therefore does not ask for its own description while that
    // is still being built.
    static void Read(T& value, const Json& json, ReadContext& context) {
        Codec::ReadValueType(TypeOf<T>(), &value, json, context);
    }
    static Json Write(const T& value, WriteContext& context) {
        return Codec::WriteValueType(TypeOf<T>(), &value, context);
    }
};

namespace ReflectDetail {

// T is the described class and C the class that declares the member, possibly a base of T. The
// void* owner must come from a T*, since static_cast from void* cannot adjust an address.
template <class T, class F, class C>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string_view fieldName, std::initializer_list<std::string_view> earlierNames, F C::* pointer)
        : FieldInfo(fieldName, earlierNames), member(pointer) {}

    void Read(void* owner, const Json& value, ReadContext& context) const override {
        T& object = *static_cast<T*>(owner);
        FieldCodec<F>::Read(object.*member, value, context);
    }
    Json Write(const void* owner, WriteContext& context) const override {
        const T& object = *static_cast<const T*>(owner);
        return FieldCodec<F>::Write(object.*member, context);
    }

private:
    F C::* member;
};

// Maps a parameter type to its argument kind and to the SceneArgument member that holds its value.
// D drops const and references, so std::string and const std::string& are handled alike. Kind and
// Get must branch on the same types.
template <class A>
struct Parameter {
    using D = std::remove_cvref_t<A>;

    static constexpr ArgumentKind Kind() {
        if constexpr (std::is_same_v<D, bool>) {
            return ArgumentKind::Bool;
        } else if constexpr (std::is_same_v<D, int>) {
            return ArgumentKind::Int;
        } else if constexpr (std::is_same_v<D, float>) {
            return ArgumentKind::Float;
        } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
            return ArgumentKind::String;
        } else {
            // Depends on D, so it fires only when an operation with another parameter type, such
            // as double, is declared.
            static_assert(std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>,
                          "a scene-bound operation takes nothing, bool, int, float, std::string or a pointer to a "
                          "scene object, transform or component");
            return ArgumentKind::Object;
        }
    }

    static decltype(auto) Get(const SceneArgument& argument) {
        if constexpr (std::is_same_v<D, bool>) {
            return argument.boolValue;
        } else if constexpr (std::is_same_v<D, int>) {
            return argument.intValue;
        } else if constexpr (std::is_same_v<D, float>) {
            return argument.floatValue;
        } else if constexpr (std::is_same_v<D, std::string>) {
            // With decltype(auto) the cast makes this branch return a reference into the argument
            // instead of a copy. The reference is const, so a parameter of type std::string& does
            // not compile.
            return static_cast<const std::string&>(argument.stringValue);
        } else if constexpr (std::is_same_v<D, std::string_view>) {
            return std::string_view(argument.stringValue);
        } else {
            using P = std::remove_cv_t<std::remove_pointer_t<D>>;
            // Converts again at call time, from whatever the reference yields then. The operation
            // receives null when there is no object or it does not fit.
            return Codec::ConvertTo<P>(argument.objectValue.Get());
        }
    }

    static OperationInfo::Converter Converter() {
        if constexpr (Kind() == ArgumentKind::Object) {
            using P = std::remove_cv_t<std::remove_pointer_t<D>>;
            return [](Object* value) -> Object* { return Codec::ConvertTo<P>(value); };
        } else {
            // An empty function is what ConvertObject tests for, so it returns none for parameters
            // that are not objects.
            return {};
        }
    }
};

}  // namespace ReflectDetail

template <class T>
struct TypeFactory {
    static void Fill(TypeInfo& info) {
        if constexpr (std::is_base_of_v<Component, T>) {
            // The cast to T* before the conversion to void* gives the address that MemberField and
            // the afterLoad hook cast back from; it is null when the component is not a T.
            info.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
            info.fromComponentConst = [](const Component* c) -> const void* { return dynamic_cast<const T*>(c); };
            info.isTransform = std::is_base_of_v<Transform, T>;
            // For an abstract class, or one without a default constructor, both creation pointers
            // stay null. Otherwise exactly one is set: useTransform for transforms,
            // createComponent for the rest.
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                if constexpr (std::is_base_of_v<Transform, T>) {
                    info.useTransform = [](SceneObject& object) -> Transform& { return object.UseTransform<T>(); };
                } else {
                    info.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
                }
            }
            if constexpr (HasRequiredComponents<T>) {
                info.addRequired = [](SceneObject& object) { AddRequired<typename T::RequiredComponents>::Add(object); };
            }
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            info.fromAsset = [](Asset* a) -> void* { return dynamic_cast<T*>(a); };
            info.fromAssetConst = [](const Asset* a) -> const void* { return dynamic_cast<const T*>(a); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                info.createAsset = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
            }
            info.readsWholeFile = ReadsWholeFile<T>;
        }
        if constexpr (HasAfterLoad<T>) {
            info.afterLoad = [](void* object, ReadContext& context) { static_cast<T*>(object)->OnAfterLoad(context); };
        }
    }
};

template <class T>
const TypeInfo& TypeOf() {
    // A function-local static builds the description once, on first use, so registrations in
    // different source files may run in any order. Reflect must not call TypeOf for its own class,
    // which would re-enter this initialisation.
    static const TypeInfo& info = [] {
        auto owned = std::make_unique<TypeInfo>(typeid(T), CategoryOf<T>());
        TypeFactory<T>::Fill(*owned);
        TypeBuilder<T> builder(*owned);
        // A class with neither form of Reflect still gets a description, just without fields or
        // operations.
        if constexpr (HasReflect<T>) {
            T::Reflect(builder);
        } else if constexpr (HasExternalReflect<T>) {
            Reflector<T>::Reflect(builder);
        }
        // The reference wrapper keeps the lambda's deduced return type from being a TypeInfo by
        // value, which cannot be copied. Adopting comes last, so the registry receives a
        // description that is already filled.
        return std::cref(TypeRegistry::Instance().Adopt(std::move(owned)));
    }();
    return info;
}

template <class T>
template <class F, class C>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string_view name, F C::* member,
                                      std::initializer_list<std::string_view> formerNames) {
    // C is deduced as the declaring class, so naming an inherited member through T gives a base
    // class here, which is allowed.
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or one of its bases");
    info.fields.push_back(std::make_unique<ReflectDetail::MemberField<T, F, C>>(name, formerNames, member));
    info.IndexFields();
    return *this;
}

// A is passed explicitly and Call is deduced, so one body serves const and non-const functions.
// For void SetSystemScale(float), A is float: the kind becomes Float, the type name "float", and
// the converter stays empty.
template <class T>
template <class R, class C, class... A, class Call>
TypeBuilder<T>& TypeBuilder<T>::AddOperation(std::string_view name, Call call) {
    static_assert(sizeof...(A) <= 1, "a scene-bound operation takes at most one parameter");
    static_assert(std::is_base_of_v<C, T>, "the operation must belong to the class or one of its bases");
    ArgumentKind kind = ArgumentKind::None;
    std::string typeName = "nothing";
    OperationInfo::Converter converter;
    if constexpr (sizeof...(A) == 1) {
        using P = ReflectDetail::Parameter<A...>;
        kind = P::Kind();
        typeName = DemangledName(typeid(typename P::D));
        converter = P::Converter();
    }
    // The invoker outlives this call, so it captures its own copy of the name rather than the
    // string_view.
    std::string operationName(name);
    OperationInfo::Invoker invoker = [call, operationName](Object& target, const SceneArgument& argument) {
        // Casts to the declaring class C, not T, so an operation inherited through Base also
        // accepts objects of other classes derived from C.
        auto* self = dynamic_cast<C*>(&target);
        if (self == nullptr) throw std::logic_error("the target has no operation " + operationName);
        if constexpr (sizeof...(A) == 0) {
            (self->*call)();
        } else {
            (self->*call)(ReflectDetail::Parameter<A...>::Get(argument));
        }
    };
    info.operations.push_back(
        std::make_unique<OperationInfo>(name, kind, std::move(typeName), std::move(invoker), std::move(converter)));
    return *this;
}

template <class T>
template <class R, class C, class... A>
TypeBuilder<T>& TypeBuilder<T>::Operation(std::string_view name, R (C::*function)(A...)) {
    return AddOperation<R, C, A...>(name, function);
}

template <class T>
template <class R, class C, class... A>
TypeBuilder<T>& TypeBuilder<T>::Operation(std::string_view name, R (C::*function)(A...) const) {
    return AddOperation<R, C, A...>(name, function);
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    // Besides unrelated classes this rejects B equal to T, which would ask for T's description
    // during its own construction.
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of the type");
    // Builds the base's description first, and through its own Base call those above it, so the
    // base's fields exist when IndexFields runs.
    info.base = &TypeOf<B>();
    info.baseLink.base = info.base;
    // Goes through T* because a B subobject may lie at another address than the T, for instance as
    // a second base; passing the void* on unchanged would then read the wrong memory.
    info.baseLink.up = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    info.baseLink.upConst = [](const void* p) -> const void* { return static_cast<const B*>(static_cast<const T*>(p)); };
    info.IndexFields();
    return *this;
}

// Used by the registration macros.
template <TypeCategory category, class T>
bool RegisterType() {
    // Each check reads as "if this category, then this base", so only the one for the macro's
    // category can fail. The bool result lets a macro run the registration as a static's
    // initialiser.
    static_assert(category != TypeCategory::Component || std::is_base_of_v<Component, T>,
                  "ENGINE_REGISTER_COMPONENT needs a class derived from Engine::Component");
    static_assert(category != TypeCategory::Asset || std::is_base_of_v<Asset, T>,
                  "ENGINE_REGISTER_ASSET_TYPE needs a class derived from Engine::Asset");
    static_assert(category != TypeCategory::Value || CategoryOf<T>() == TypeCategory::Value,
                  "ENGINE_REGISTER_TYPE is for value types; use the component or asset macro");
    return TypeRegistry::Instance().Register(TypeOf<T>());
}

// Stricter than RegisterType with the Asset category, which accepts any class derived from Asset.
template <class T>
bool RegisterDataAsset() {
    static_assert(std::is_base_of_v<DataAsset, T>, "ENGINE_REGISTER_DATA_ASSET needs a class derived from DataAsset");
    return TypeRegistry::Instance().Register(TypeOf<T>());
}

}  // namespace Engine
