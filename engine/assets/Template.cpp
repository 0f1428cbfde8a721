#include "engine/assets/Template.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"

#include <stdexcept>

namespace Engine {

void Template::ReadFile(const std::string& bytes, ReadContext& context) {
    try {
        Json document = Json::parse(bytes);
        root = document.value("object", Json());
    } catch (const Json::parse_error& error) {
        throw AssetError(context.File() + ": the file is not JSON (" + error.what() + ")");
    }
}

void Template::ReadJson(const Json&, ReadContext& context) { context.Error("a template is stored in its own file"); }

Json Template::WriteJson(WriteContext& context) const {
    context.Error("a template is stored in its own file");
    return Json::object();
}

SceneObject& Instantiate(const Template&, Transform*) { throw std::logic_error("Instantiate: not ready"); }
SceneObject& Instantiate(const AssetRef<Template>&, Transform*) { throw std::logic_error("Instantiate: not ready"); }
SceneObject& Instantiate(const SceneObject&, Transform*) { throw std::logic_error("Instantiate: not ready"); }

}  // namespace Engine
