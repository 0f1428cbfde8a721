/*
 * Supplies the fallback behaviour of assets and the reading and writing of data and text assets.
 * The base versions only record an error in the context, so a type must override the forms it
 * supports. Data assets look up their registered type and let it read or write the fields, while
 * text assets handle their single string themselves.
 */
#include "engine/assets/Asset.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"

namespace Engine {

Asset::Asset() = default;
Asset::~Asset() = default;

std::string Asset::TypeName() const {
    if (const TypeInfo* type = TypeRegistry::Instance().TypeOfAsset(*this)) return type->Name();
    return FileTypeName(typeid(*this));
}

void Asset::ReadJson(const Json&, ReadContext& context) {
    context.Error(TypeName() + " cannot be read from a JSON asset");
}

Json Asset::WriteJson(WriteContext& context) const {
    context.Error(TypeName() + " cannot be stored as JSON");
    return Json::object();
}

void Asset::ReadFile(const std::string&, ReadContext& context) {
    context.Error(TypeName() + " cannot be read from a whole file");
}

void DataAsset::ReadJson(const Json& fields, ReadContext& context) {
    // Looked up from the object's actual class, so a derived data asset gets its own fields. An
    // unregistered one reports an error and is left unchanged.
    const TypeInfo* type = TypeRegistry::Instance().TypeOfAsset(*this);
    if (type == nullptr) {
        context.Error("the data asset type " + TypeName() + " is not registered");
        return;
    }
    type->ReadAsset(*this, fields, context);
}

Json DataAsset::WriteJson(WriteContext& context) const {
    const TypeInfo* type = TypeRegistry::Instance().TypeOfAsset(*this);
    if (type == nullptr) {
        context.Error("the data asset type " + TypeName() + " is not registered");
        return Json::object();
    }
    return type->WriteAsset(*this, context);
}

// Starts with an empty string rather than null, because Text() dereferences the pointer without a
// test.
TextAsset::TextAsset() : text(std::make_shared<const std::string>()) {}

void TextAsset::ReadFile(const std::string& bytes, ReadContext&) { SetText(bytes); }

void TextAsset::ReadJson(const Json& fields, ReadContext& context) {
    auto it = fields.find("text");
    if (it == fields.end() || !it->is_string()) {
        context.Error("a text asset needs a \"text\" string");
        return;
    }
    SetText(it->get<std::string>());
}

Json TextAsset::WriteJson(WriteContext&) const {
    Json out = Json::object();
    out["text"] = *text;
    return out;
}

ENGINE_REGISTER_ASSET_TYPE(TextAsset);

}  // namespace Engine
