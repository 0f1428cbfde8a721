/*
 * Turns described C++ types into JSON and back, and keeps the process-wide registry in which such
 * types are looked up by name or by C++ type. A type holds its own fields and operations plus a
 * link to its base, and lookups climb that link. Reading works on a flat key index that covers the
 * base's fields too, so the index must be built before anything is read. The component and asset
 * entry points first turn the caller's reference into the type's own object pointer, then use the
 * shared field code. The registry's tables are used under one lock.
 */
#include "engine/assets/Reflect.h"

#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Engine {

// Each "::" becomes one dot, so "A::B" gives "A.B"; a single colon is copied as it is.
std::string FileTypeName(const std::type_info& type) {
    std::string name = DemangledName(type);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

// ---------------------------------------------------------------- fields and operations

FieldInfo::FieldInfo(std::string_view n, std::initializer_list<std::string_view> former) : name(n) {
    for (std::string_view f : former) formerNames.emplace_back(f);
}

FieldInfo::~FieldInfo() = default;

bool FieldInfo::Answers(std::string_view key) const {
    if (key == name) return true;
    return std::find(formerNames.begin(), formerNames.end(), key) != formerNames.end();
}

OperationInfo::OperationInfo(std::string_view n, ArgumentKind p, std::string type, Invoker i, Converter c)
    : name(n), parameter(p), parameterType(std::move(type)), invoker(std::move(i)), converter(std::move(c)) {}

// ---------------------------------------------------------------- types

TypeInfo::TypeInfo(const std::type_info& type, TypeCategory c)
    : name(FileTypeName(type)), category(c), cppType(&type) {}

TypeInfo::~TypeInfo() = default;

// Base fields come first, at every level, so the list runs from the root type down to this one.
std::vector<const FieldInfo*> TypeInfo::Fields() const {
    std::vector<const FieldInfo*> out;
    if (base != nullptr) out = base->Fields();
    for (const auto& f : fields) out.push_back(f.get());
    return out;
}

// Three passes, in order of precedence: own current names, then everything the base answers to,
// earlier names included, and last the own earlier names. An earlier name kept here therefore
// can't hide a field that the base still has under that name.
const FieldInfo* TypeInfo::FindField(std::string_view key) const {
    for (const auto& f : fields) {
        if (f->Name() == key) return f.get();
    }
    if (base != nullptr) {
        if (const FieldInfo* f = base->FindField(key)) return f;
    }
    for (const auto& f : fields) {
        if (f->Answers(key)) return f.get();
    }
    return nullptr;
}

// The nearest type wins: an own operation hides one of the same name in the base.
const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    for (const auto& o : operations) {
        if (o->Name() == operation) return o.get();
    }
    return base != nullptr ? base->FindOperation(operation) : nullptr;
}

// Own operations come first, and a base operation is added only when no name already in the list
// equals its own, which matches what FindOperation would return.
std::vector<const OperationInfo*> TypeInfo::Operations() const {
    std::vector<const OperationInfo*> out;
    for (const auto& o : operations) out.push_back(o.get());
    if (base != nullptr) {
        for (const OperationInfo* o : base->Operations()) {
            bool hidden = std::any_of(out.begin(), out.end(), [o](const OperationInfo* x) { return x->Name() == o->Name(); });
            if (!hidden) out.push_back(o);
        }
    }
    return out;
}

namespace {

// A name's first eight bytes as one word (zeros after a shorter name).
std::uint64_t HeadOf(std::string_view name) {
    // The two branches may order bytes differently on a big-endian machine. That does no harm as
    // long as heads are compared only between names of equal size, as FindKey does; the size also
    // tells a short name from one that ends in zero bytes. "ab" gives 0x6261.
    std::uint64_t head = 0;
    if (name.size() >= sizeof(head)) {
        std::memcpy(&head, name.data(), sizeof(head));
    } else {
        for (std::size_t i = 0; i < name.size(); ++i) {
            head |= std::uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
        }
    }
    return head;
}

}  // namespace

// Copies the base's finished index and puts it after the own fields, each entry one level deeper.
// The base must be indexed first, and a field added to either type later stays unknown to
// ReadFields until this runs again. The entries hold plain pointers to fields that the types own.
void TypeInfo::IndexFields() {
    fieldKeys.clear();
    for (const auto& f : fields) fieldKeys.push_back({HeadOf(f->Name()), f->Name().size(), f.get(), 0});
    if (base != nullptr) {
        for (FieldKey key : base->fieldKeys) {
            ++key.depth;
            fieldKeys.push_back(key);
        }
    }
}

// Returns the position in fieldKeys, or its size when no current name matches. Own entries stand
// first, so an own field wins over a base field of the same name.
std::size_t TypeInfo::FindKey(std::string_view key) const {
    const std::uint64_t head = HeadOf(key);
    for (std::size_t i = 0; i < fieldKeys.size(); ++i) {
        const FieldKey& k = fieldKeys[i];
        if (k.head != head || k.size != key.size()) continue;
        constexpr std::size_t kHead = sizeof(head);
        // Up to eight bytes, the head and the size already prove equality; only longer names need
        // their remaining bytes compared.
        if (key.size() <= kHead) return i;
        if (std::memcmp(key.data() + kHead, k.field->Name().data() + kHead, key.size() - kHead) == 0) return i;
    }
    return fieldKeys.size();
}

// Fields missing from the JSON are left untouched. Anything but an object is reported and changes
// nothing, and afterLoad does not run then.
void TypeInfo::ReadFields(void* object, const Json& json, ReadContext& context) const {
    if (!json.is_object()) {
        context.Error("expected an object of fields, found " + Codec::Describe(json));
        return;
    }
    // Each field is read once: when both the stored name and an earlier name are present,
    // the stored name wins. Keys are matched by stored name first (the own fields before the
    // base's); only the keys left over are tried against earlier names.
    const std::size_t count = fieldKeys.size();
    // One bit per index entry marks a field as read. Up to 256 fields fit in the four words on the
    // stack; 300 fields need (300 + 63) / 64 = 5 words from the heap.
    constexpr std::size_t kWord = 64;
    constexpr std::size_t kInlineWords = 4;
    std::uint64_t doneInline[kInlineWords] = {};
    std::vector<std::uint64_t> doneMore;
    std::uint64_t* done = doneInline;
    if (count > kWord * kInlineWords) {
        doneMore.assign((count + kWord - 1) / kWord, 0);
        done = doneMore.data();
    }
    // Reads the field of entry index unless it was read already.
    auto readEntry = [&](std::size_t index, const Json& value) {
        // Entry 70, for example, is bit 6 of word 1.
        std::uint64_t& word = done[index / kWord];
        const std::uint64_t bit = std::uint64_t(1) << (index % kWord);
        if ((word & bit) != 0) return;
        word |= bit;
        const FieldKey& key = fieldKeys[index];
        void* at = object;
        const TypeInfo* owner = this;
        // A base's field expects a pointer to that base's part of the object, so the pointer is
        // converted once per level, each time with the link of the type it has reached. At depth 0
        // it stays the object itself.
        for (int step = 0; step < key.depth; ++step) {
            at = owner->baseLink.up(at);
            owner = owner->base;
        }
        SerialContext::FieldScope scope(context, key.field->Name());
        key.field->Read(at, value, context);
    };
    using Member = Json::object_t::value_type;
    // Members without a matching current name wait here as pointers into json. The first 16 need
    // no heap memory; the 17th becomes leftMore[0].
    constexpr std::size_t kLeftInline = 16;
    const Member* leftInline[kLeftInline];
    std::vector<const Member*> leftMore;
    std::size_t leftCount = 0;
    for (const Member& member : json.get_ref<const Json::object_t&>()) {
        const std::size_t index = FindKey(member.first);
        if (index < count) {
            readEntry(index, member.second);
            continue;
        }
        if (leftCount < kLeftInline) {
            leftInline[leftCount] = &member;
        } else {
            leftMore.push_back(&member);
        }
        ++leftCount;
    }
    // This has to follow the whole first pass, or an earlier name standing first in the JSON would
    // beat the current one. Of two earlier names of one field, the first in the JSON counts; the
    // other is dropped without a warning, since its field is known.
    for (std::size_t n = 0; n < leftCount; ++n) {
        const Member& member = *(n < kLeftInline ? leftInline[n] : leftMore[n - kLeftInline]);
        std::size_t index = 0;
        while (index < count && !fieldKeys[index].field->Answers(member.first)) ++index;
        if (index < count) {
            readEntry(index, member.second);
            continue;
        }
        context.Warning("unknown field '" + member.first + "' of " + name + " is skipped");
    }
    // Runs last, so it sees the base's and the own fields already read, even when some members
    // were skipped.
    if (afterLoad) afterLoad(object, context);
}

// The base writes first, so its fields lead the result, and an own field of the same name replaces
// the base's value.
Json TypeInfo::WriteFields(const void* object, WriteContext& context) const {
    Json out = Json::object();
    if (base != nullptr) out = base->WriteFields(baseLink.upConst(object), context);
    for (const auto& f : fields) {
        SerialContext::FieldScope scope(context, f->Name());
        out[f->Name()] = f->Write(object, context);
    }
    return out;
}

// A component of another type yields a null object: the error is reported and the component stays
// as it was.
void TypeInfo::ReadComponent(Component& component, const Json& json, ReadContext& context) const {
    void* object = fromComponent != nullptr ? fromComponent(&component) : nullptr;
    if (object == nullptr) {
        context.Error(component.TypeName() + " is not a " + name);
        return;
    }
    ReadFields(object, json, context);
}

// Unlike reading, a mismatch is not reported here; the result is just an empty object.
Json TypeInfo::WriteComponent(const Component& component, WriteContext& context) const {
    const void* object = fromComponentConst != nullptr ? fromComponentConst(&component) : nullptr;
    if (object == nullptr) return Json::object();
    return WriteFields(object, context);
}

void TypeInfo::ReadAsset(Asset& asset, const Json& json, ReadContext& context) const {
    void* object = fromAsset != nullptr ? fromAsset(&asset) : nullptr;
    if (object == nullptr) {
        context.Error(asset.TypeName() + " is not a " + name);
        return;
    }
    ReadFields(object, json, context);
}

Json TypeInfo::WriteAsset(const Asset& asset, WriteContext& context) const {
    const void* object = fromAssetConst != nullptr ? fromAssetConst(&asset) : nullptr;
    if (object == nullptr) return Json::object();
    return WriteFields(object, context);
}

// Null means that the type has no factory, so callers must check the result.
std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    return createComponent != nullptr ? createComponent() : nullptr;
}

// A reference can't express "none", so a type without this function throws instead of returning
// null.
Transform& TypeInfo::UseTransform(SceneObject& object) const {
    if (useTransform == nullptr) throw std::logic_error(name + " is not a transform type that can be made");
    return useTransform(object);
}

void TypeInfo::AddRequired(SceneObject& object) const {
    if (addRequired != nullptr) addRequired(object);
}

std::shared_ptr<Asset> TypeInfo::CreateAsset() const { return createAsset != nullptr ? createAsset() : nullptr; }

// ---------------------------------------------------------------- registry

struct TypeRegistry::Tables {
    // Recursive, so a thread that already holds the lock can call the registry again without
    // deadlock.
    mutable std::recursive_mutex mutex;
    // Only adopted types are owned; both maps hold plain pointers. Nothing is ever removed, so a
    // pointer handed out stays good after the lock is released.
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

TypeRegistry::TypeRegistry() : tables(std::make_unique<Tables>()) {}
TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::Instance() {
    // Made on first use, so static initializers in any source file can register types whatever
    // order they run in.
    static TypeRegistry registry;
    return registry;
}

// Registering the same object again succeeds. A different type under a taken name gets false, and
// the first one keeps the name. The registry takes no ownership here, so the type must outlive its
// use.
bool TypeRegistry::Register(const TypeInfo& type) {
    std::lock_guard<std::recursive_mutex> lock(tables->mutex);
    auto it = tables->byName.find(type.Name());
    if (it != tables->byName.end()) return it->second == &type;
    tables->byName.emplace(type.Name(), &type);
    return true;
}

// Makes the type findable by C++ type only; its name is entered by Register. Moving the pointer
// does not move the TypeInfo, so the reference stays valid. Adopting a second description of one
// C++ type redirects the lookup but keeps the first alive.
const TypeInfo& TypeRegistry::Adopt(std::unique_ptr<TypeInfo> type) {
    std::lock_guard<std::recursive_mutex> lock(tables->mutex);
    const TypeInfo& ref = *type;
    tables->byType[std::type_index(ref.CppType())] = &ref;
    tables->owned.push_back(std::move(type));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    std::lock_guard<std::recursive_mutex> lock(tables->mutex);
    auto it = tables->byName.find(name);
    return it == tables->byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    std::lock_guard<std::recursive_mutex> lock(tables->mutex);
    auto it = tables->byType.find(std::type_index(type));
    return it == tables->byType.end() ? nullptr : it->second;
}

// The match is exact: an object of an unregistered derived class gives null, not its base's
// description.
const TypeInfo* TypeRegistry::TypeOfObject(const Object& object) const { return Find(typeid(object)); }

const TypeInfo* TypeRegistry::TypeOfAsset(const Asset& asset) const { return Find(typeid(asset)); }

// Sorted by name, as the map is; types that were adopted but not registered are absent.
std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::lock_guard<std::recursive_mutex> lock(tables->mutex);
    std::vector<const TypeInfo*> out;
    for (const auto& entry : tables->byName) out.push_back(entry.second);
    return out;
}

// ---------------------------------------------------------------- scene objects

// Scene objects take bound handlers too: a button that shows or hides an object.
template <>
struct Reflector<SceneObject> {
    static void Reflect(TypeBuilder<SceneObject>& type) {
        type.Operation("SetActive", &SceneObject::SetActive).Operation("SetName", &SceneObject::SetName);
    }
};

namespace {
// The initializer is there for its effect, registering the type before main in the usual case; the
// result is not read.
[[maybe_unused]] const bool sceneObjectRegistered = TypeRegistry::Instance().Register(TypeOf<SceneObject>());
}  // namespace

}  // namespace Engine
