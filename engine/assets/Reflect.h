#pragma once
// The type registry: the stored fields and scene-bound operations of components, value
// types and data assets, declared once next to the class.
//
//   class AstroRootSystem : public Engine::Component {
//   public:
//       float systemScale = 1.0f;
//       Engine::Ref<AstroSatelliteSystem> satelliteSystem;
//       void SetSystemScale(float scale);
//       static void Reflect(Engine::TypeBuilder<AstroRootSystem>& type) {
//           type.Field("systemScale", &AstroRootSystem::systemScale)
//               .Field("satelliteSystem", &AstroRootSystem::satelliteSystem)
//               .Operation("SetSystemScale", &AstroRootSystem::SetSystemScale);  // scene-bound handler
//       }
//   };
//   // AstroRootSystem.cpp
//   ENGINE_REGISTER_COMPONENT(AstroRootSystem);
//
// Value types (structs stored inside fields) use ENGINE_REGISTER_TYPE, data assets
// (derived from Engine::DataAsset) ENGINE_REGISTER_DATA_ASSET, other asset types
// ENGINE_REGISTER_ASSET_TYPE. The macro goes at namespace scope in the class's source file
// (inside or outside the class's namespace). Reflect must be public. When the header only
// forward-declares a type that a field refers to (Ref<T>, AssetRef<T>), declare Reflect in
// the header and define it in the source file, where the type is complete. Libraries that register types are linked whole into every executable (see
// cmake/Project.cmake), so a registration is never dropped by the linker.
//
// Names in files: the C++ name with its namespaces joined by "." ("Astro.AstroElementInfo",
// "Levrin.ToggleButton", "GlobalControl"). Fields are written in declaration order, base
// fields first. A field may list earlier stored names, read into it:
//   .Field("bodyNameKey", &SatelliteVisualInfo::bodyNameKey, {"name"})
// Fields that are not declared are not stored.
//
// Field kinds (FieldCodec.h): bool; integers; float; double; std::string; enums (written
// as their names when the enum declares them, see below, otherwise as integers; read from
// either); Vector2/3/4, Vector3d, Quaternion ([x, y, z, w]) and Color ([r, g, b, a]) as
// arrays; nested registered value types as objects; std::vector of any kind; Ref<T> to a
// scene object, transform or component of the same file (its file-local id, or null);
// AssetRef<T> to an asset (its path, "#key" or null); SceneEvent and SceneEventOf<A>
// (a list of bindings, SceneEvent.h); SerializedMap<K, V> ({"keys": [...], "values": [...]}).
// Other modules add kinds by specialising Engine::FieldCodec<T>.
//
// Enum names: declare next to the enum (inside the class, as a friend, for a nested enum)
//   inline Engine::EnumNames<ToggleButtonType> ReflectEnum(ToggleButtonType) {
//       return {{ToggleButtonType::BigLever, "BigLever"}, {ToggleButtonType::SmallLever, "SmallLever"}};
//   }
//
// Operations: member functions with no parameter or one of bool, int, float, std::string
// (by value or const reference) or a pointer to a scene object, transform or component;
// the result is ignored. Operations of a registered base come along with .Base<B>().
//
// After its fields are read, an object whose class has `void OnAfterLoad(Engine::ReadContext&)`
// gets that call (a table asset can write its own warning there, naming context.File()).

#include "engine/assets/Json.h"
#include "engine/assets/SceneEvent.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

class Asset;
class Component;
class ReadContext;
class SceneObject;
class Transform;
class TypeInfo;
class WriteContext;

template <class T>
class TypeBuilder;

enum class TypeCategory { Value, Component, Asset, SceneObject };

// Names of an enum's values, for files.
template <class E>
using EnumNames = std::vector<std::pair<E, std::string_view>>;

// The file name of a C++ type ("Astro::AstroElementInfo" gives "Astro.AstroElementInfo").
std::string FileTypeName(const std::type_info& type);

// ---------------------------------------------------------------- fields and operations

class FieldInfo {
public:
    FieldInfo(std::string_view name, std::initializer_list<std::string_view> formerNames);
    virtual ~FieldInfo();
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    const std::string& Name() const { return name; }
    const std::vector<std::string>& FormerNames() const { return formerNames; }
    // The stored name or one of the earlier names.
    bool Answers(std::string_view key) const;

    // owner points at an object of the declaring class.
    virtual void Read(void* owner, const Json& value, ReadContext& context) const = 0;
    virtual Json Write(const void* owner, WriteContext& context) const = 0;

private:
    std::string name;
    std::vector<std::string> formerNames;
};

class OperationInfo {
public:
    using Invoker = std::function<void(Object& target, const SceneArgument& argument)>;
    using Converter = std::function<Object*(Object* value)>;

    OperationInfo(std::string_view name, ArgumentKind parameter, std::string parameterType, Invoker invoker,
                  Converter converter);

    const std::string& Name() const { return name; }
    ArgumentKind Parameter() const { return parameter; }
    // The C++ parameter type, for messages ("float", "Engine::SceneObject*").
    const std::string& ParameterType() const { return parameterType; }
    // For an object parameter: the object to pass for a bound reference, converted to the
    // parameter's type (a scene object given for a component parameter gives its first
    // component of that type); none when it does not fit.
    Object* ConvertObject(Object* value) const { return converter ? converter(value) : nullptr; }
    // Calls the operation; the argument's kind must be the parameter's.
    void Invoke(Object& target, const SceneArgument& argument) const { invoker(target, argument); }

private:
    std::string name;
    ArgumentKind parameter;
    std::string parameterType;
    Invoker invoker;
    Converter converter;
};

// ---------------------------------------------------------------- types

class TypeInfo {
public:
    TypeInfo(const std::type_info& type, TypeCategory category);
    ~TypeInfo();
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& Name() const { return name; }
    TypeCategory Category() const { return category; }
    const std::type_info& CppType() const { return *cppType; }
    const TypeInfo* Base() const { return base; }
    bool IsTransform() const { return isTransform; }

    // Every stored field, base fields first.
    std::vector<const FieldInfo*> Fields() const;
    // A field by stored or earlier name, the base's included.
    const FieldInfo* FindField(std::string_view key) const;
    // Own operations first, then the base's.
    const OperationInfo* FindOperation(std::string_view name) const;
    std::vector<const OperationInfo*> Operations() const;

    // Reads the fields object into object (of this type); unknown keys are warnings and skipped.
    void ReadFields(void* object, const Json& fields, ReadContext& context) const;
    Json WriteFields(const void* object, WriteContext& context) const;
    // The same for a component or an asset of this type.
    void ReadComponent(Component& component, const Json& fields, ReadContext& context) const;
    Json WriteComponent(const Component& component, WriteContext& context) const;
    void ReadAsset(Asset& asset, const Json& fields, ReadContext& context) const;
    Json WriteAsset(const Asset& asset, WriteContext& context) const;

    // Components: a new one (none for transform types or abstract classes); for transform
    // types, swaps the object's transform for one of this type; the components it requires.
    std::unique_ptr<Component> CreateComponent() const;
    Transform& UseTransform(SceneObject& object) const;
    void AddRequired(SceneObject& object) const;
    // Assets: a new one (none for abstract classes).
    std::shared_ptr<Asset> CreateAsset() const;
    bool ReadsWholeFile() const { return readsWholeFile; }

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend struct TypeFactory;

    struct Link {
        const TypeInfo* base = nullptr;
        void* (*up)(void*) = nullptr;
        const void* (*upConst)(const void*) = nullptr;
    };

    std::string name;
    TypeCategory category;
    const std::type_info* cppType;
    const TypeInfo* base = nullptr;
    Link baseLink;
    bool isTransform = false;
    bool readsWholeFile = false;
    std::vector<std::unique_ptr<FieldInfo>> fields;
    // The stored names of every field, the own before the base's (the order in which keys
    // are matched), each with its length, its first eight bytes as one word, and how many
    // base steps up its class is: a key is matched without a call per field.
    struct FieldKey {
        std::uint64_t head = 0;
        std::size_t size = 0;
        const FieldInfo* field = nullptr;
        int depth = 0;
    };
    std::vector<FieldKey> fieldKeys;
    // Remakes fieldKeys after a field or the base is added.
    void IndexFields();
    // The entry of fieldKeys whose stored name is key; fieldKeys.size() for none.
    std::size_t FindKey(std::string_view key) const;
    std::vector<std::unique_ptr<OperationInfo>> operations;
    std::function<void(void*, ReadContext&)> afterLoad;
    void* (*fromComponent)(Component*) = nullptr;
    const void* (*fromComponentConst)(const Component*) = nullptr;
    void* (*fromAsset)(Asset*) = nullptr;
    const void* (*fromAssetConst)(const Asset*) = nullptr;
    std::unique_ptr<Component> (*createComponent)() = nullptr;
    Transform& (*useTransform)(SceneObject&) = nullptr;
    void (*addRequired)(SceneObject&) = nullptr;
    std::shared_ptr<Asset> (*createAsset)() = nullptr;
};

// Types by file name and by C++ type.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Makes a type known by its file name (the ENGINE_REGISTER_* macros). Registering the
    // same type again does nothing.
    bool Register(const TypeInfo& type);
    // Takes a new description and makes it known by its C++ type (TypeOf does this).
    const TypeInfo& Adopt(std::unique_ptr<TypeInfo> type);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;
    // The registered type of a live component or asset (its dynamic type).
    const TypeInfo* TypeOfObject(const Object& object) const;
    const TypeInfo* TypeOfAsset(const Asset& asset) const;
    std::vector<const TypeInfo*> All() const;

private:
    TypeRegistry();
    ~TypeRegistry();
    struct Tables;
    std::unique_ptr<Tables> tables;
};

// The description of T, built on first use from T::Reflect.
template <class T>
const TypeInfo& TypeOf();

template <class T>
concept HasReflect = requires(TypeBuilder<T>& builder) { T::Reflect(builder); };

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& description) : info(description) {}

    // A stored field; formerNames are earlier stored names read into it.
    template <class F, class C>
    TypeBuilder& Field(std::string_view name, F C::* member, std::initializer_list<std::string_view> formerNames = {});

    // A scene-bound operation.
    template <class R, class C, class... A>
    TypeBuilder& Operation(std::string_view name, R (C::*function)(A...));
    template <class R, class C, class... A>
    TypeBuilder& Operation(std::string_view name, R (C::*function)(A...) const);

    // Inherits the stored fields and operations of a registered base class.
    template <class B>
    TypeBuilder& Base();

private:
    template <class R, class C, class... A, class Call>
    TypeBuilder& AddOperation(std::string_view name, Call call);

    TypeInfo& info;
};

}  // namespace Engine

#include "engine/assets/ReflectDetail.h"

// Registration next to the class, at namespace scope in its source file.
#define ENGINE_REFLECT_CONCAT_INNER(a, b) a##b
#define ENGINE_REFLECT_CONCAT(a, b) ENGINE_REFLECT_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_COMPONENT(...)                                                      \
    [[maybe_unused]] static const bool ENGINE_REFLECT_CONCAT(engineRegisteredType_, __COUNTER__) = \
        ::Engine::RegisterType<::Engine::TypeCategory::Component, __VA_ARGS__>()
#define ENGINE_REGISTER_TYPE(...)                                                           \
    [[maybe_unused]] static const bool ENGINE_REFLECT_CONCAT(engineRegisteredType_, __COUNTER__) = \
        ::Engine::RegisterType<::Engine::TypeCategory::Value, __VA_ARGS__>()
#define ENGINE_REGISTER_DATA_ASSET(...)                                                     \
    [[maybe_unused]] static const bool ENGINE_REFLECT_CONCAT(engineRegisteredType_, __COUNTER__) = \
        ::Engine::RegisterDataAsset<__VA_ARGS__>()
#define ENGINE_REGISTER_ASSET_TYPE(...)                                                     \
    [[maybe_unused]] static const bool ENGINE_REFLECT_CONCAT(engineRegisteredType_, __COUNTER__) = \
        ::Engine::RegisterType<::Engine::TypeCategory::Asset, __VA_ARGS__>()
