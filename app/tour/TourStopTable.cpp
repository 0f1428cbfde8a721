/*
 * Describes the tour's table types to the engine's reflection and checks a table once it is
 * loaded. A table holds stops, a stop holds features and models, a feature holds four lists of
 * bindings and a model holds parts; each type lists its own fields in its Reflect. OnAfterLoad
 * runs Problems, which walks that tree, gathers a message for each mistake instead of stopping at
 * the first, and hands the messages to the read context. The checks look at the entries alone and
 * do not test whether a named body, template or mesh exists.
 */
#include "app/tour/TourStopTable.h"

#include "engine/assets/Serialization.h"

#include <set>

void TourBindingEntry::Reflect(Engine::TypeBuilder<TourBindingEntry>& type) {
    type.Field("type", &TourBindingEntry::type)
        .Field("object", &TourBindingEntry::object)
        .Field("component", &TourBindingEntry::component)
        .Field("operation", &TourBindingEntry::operation)
        .Field("argument", &TourBindingEntry::argument)
        .Field("boolValue", &TourBindingEntry::boolValue)
        .Field("floatValue", &TourBindingEntry::floatValue)
        .Field("stringValue", &TourBindingEntry::stringValue);
}

void TourFeatureEntry::Reflect(Engine::TypeBuilder<TourFeatureEntry>& type) {
    type.Field("name", &TourFeatureEntry::name)
        .Field("titleKey", &TourFeatureEntry::titleKey)
        .Field("toggleable", &TourFeatureEntry::toggleable)
        .Field("onTourActivation", &TourFeatureEntry::onTourActivation)
        .Field("onTourDeactivation", &TourFeatureEntry::onTourDeactivation)
        .Field("travellingAwakeAt", &TourFeatureEntry::travellingAwakeAt)
        .Field("overrideScale", &TourFeatureEntry::overrideScale)
        .Field("visualScaleFactor", &TourFeatureEntry::visualScaleFactor)
        .Field("shows", &TourFeatureEntry::shows)
        .Field("onEnable", &TourFeatureEntry::onEnable)
        .Field("onDisable", &TourFeatureEntry::onDisable)
        .Field("onAwake", &TourFeatureEntry::onAwake)
        .Field("onSleep", &TourFeatureEntry::onSleep);
}

void TourPartEntry::Reflect(Engine::TypeBuilder<TourPartEntry>& type) {
    type.Field("mesh", &TourPartEntry::mesh)
        .Field("material", &TourPartEntry::material)
        .Field("position", &TourPartEntry::position)
        .Field("eulerAngles", &TourPartEntry::eulerAngles)
        .Field("scale", &TourPartEntry::scale);
}

void TourModelEntry::Reflect(Engine::TypeBuilder<TourModelEntry>& type) {
    type.Field("name", &TourModelEntry::name)
        .Field("parent", &TourModelEntry::parent)
        .Field("active", &TourModelEntry::active)
        .Field("position", &TourModelEntry::position)
        .Field("eulerAngles", &TourModelEntry::eulerAngles)
        .Field("scale", &TourModelEntry::scale)
        .Field("parts", &TourModelEntry::parts);
}

void TourStopEntry::Reflect(Engine::TypeBuilder<TourStopEntry>& type) {
    // The stored name "template" differs from the member templatePath because template is a
    // reserved word in C++ and cannot name a member.
    type.Field("body", &TourStopEntry::body)
        .Field("template", &TourStopEntry::templatePath)
        .Field("titleKey", &TourStopEntry::titleKey)
        .Field("infoKey", &TourStopEntry::infoKey)
        .Field("infoWindow", &TourStopEntry::infoWindow)
        .Field("panelName", &TourStopEntry::panelName)
        .Field("focusMarker", &TourStopEntry::focusMarker)
        .Field("panelPlacement", &TourStopEntry::panelPlacement)
        .Field("panelPlacementPosition", &TourStopEntry::panelPlacementPosition)
        .Field("panelPlacementEulerAngles", &TourStopEntry::panelPlacementEulerAngles)
        .Field("panelPlacementScale", &TourStopEntry::panelPlacementScale)
        .Field("bodyTag", &TourStopEntry::bodyTag)
        .Field("travelTime", &TourStopEntry::travelTime)
        .Field("anchor", &TourStopEntry::anchor)
        .Field("label", &TourStopEntry::label)
        .Field("labelTag", &TourStopEntry::labelTag)
        .Field("labelAlpha", &TourStopEntry::labelAlpha)
        .Field("labelPosition", &TourStopEntry::labelPosition)
        .Field("topLabelTag", &TourStopEntry::topLabelTag)
        .Field("topLabelPosition", &TourStopEntry::topLabelPosition)
        .Field("features", &TourStopEntry::features)
        .Field("models", &TourStopEntry::models);
}

void TourStopTable::Reflect(Engine::TypeBuilder<TourStopTable>& type) {
    type.Field("switchTemplate", &TourStopTable::switchTemplate)
        .Field("descriptionTemplate", &TourStopTable::descriptionTemplate)
        .Field("stops", &TourStopTable::stops);
}

ENGINE_REGISTER_TYPE(TourBindingEntry);
ENGINE_REGISTER_TYPE(TourFeatureEntry);
ENGINE_REGISTER_TYPE(TourPartEntry);
ENGINE_REGISTER_TYPE(TourModelEntry);
ENGINE_REGISTER_TYPE(TourStopEntry);
// Only the table is registered as a data asset; the entry types above are plain types held inside
// it.
ENGINE_REGISTER_DATA_ASSET(TourStopTable);

namespace {

// Appends to the caller's list, so messages stay in the order of the table. The at argument is the
// path of the binding list, such as "stops[0].features[1].onEnable"; the third binding in it is
// then reported under that path followed by "[2]".
void CheckBindings(const std::vector<TourBindingEntry>& bindings, const std::string& at,
                   std::vector<std::string>& problems) {
    for (size_t i = 0; i < bindings.size(); ++i) {
        const TourBindingEntry& binding = bindings[i];
        const std::string where = at + "[" + std::to_string(i) + "]";
        if (binding.operation.empty()) problems.push_back(where + ": the binding names no operation");
        // The two tests are equal when both names are empty or both are given, so this lets
        // through exactly one of them. A type with no object compares false with true and passes;
        // neither name compares true with true and is reported.
        if (binding.type.empty() == binding.object.empty()) {
            problems.push_back(where + ": a binding names either a handler type or an object of the template");
        }
        // A component without a type needs no test here: if its object is missing too, the check
        // above has already reported the binding. A binding with type, object and component gets
        // both messages.
        if (!binding.type.empty() && !binding.component.empty()) {
            problems.push_back(where + ": a component is named only with an object");
        }
    }
}

}  // namespace

// Returns an empty list for a table that passes every check, including one with no stops.
std::vector<std::string> TourStopTable::Problems() const {
    std::vector<std::string> problems;
    std::set<std::string> bodies;
    for (size_t i = 0; i < stops.size(); ++i) {
        const TourStopEntry& stop = stops[i];
        // The index alone identifies a stop without a body; with one the name is added, as in
        // "stops[1] (Moon)".
        const std::string at = "stops[" + std::to_string(i) + "]" + (stop.body.empty() ? "" : " (" + stop.body + ")");
        if (stop.body.empty()) problems.push_back(at + ": the stop names no body");
        if (stop.templatePath.empty()) problems.push_back(at + ": the stop names no template");
        // The second member of insert's result is false when the name was already in the set, so
        // the later stop is reported and not the first; three stops for one body give two
        // messages. Empty names are kept out, as they have their own message and would otherwise
        // count as duplicates of each other.
        if (!stop.body.empty() && !bodies.insert(stop.body).second) {
            problems.push_back(at + ": the body \"" + stop.body + "\" is given twice");
        }
        // Written as a negated comparison so that NaN is reported as well: NaN > 0 is false, and
        // so is NaN <= 0. Without panelPlacement the scale is not looked at.
        if (stop.panelPlacement && !(stop.panelPlacementScale > 0.0f)) {
            problems.push_back(at + ": the panel's placement needs a scale above 0");
        }
        // Created anew for each stop, so a feature name must be unique within its stop but may
        // appear again in another.
        std::set<std::string> names;
        for (size_t f = 0; f < stop.features.size(); ++f) {
            const TourFeatureEntry& feature = stop.features[f];
            const std::string where = at + ".features[" + std::to_string(f) + "]";
            if (feature.name.empty()) problems.push_back(where + ": the feature has no name");
            if (!feature.name.empty() && !names.insert(feature.name).second) {
                problems.push_back(where + ": the feature \"" + feature.name + "\" is given twice");
            }
            CheckBindings(feature.onEnable, where + ".onEnable", problems);
            CheckBindings(feature.onDisable, where + ".onDisable", problems);
            CheckBindings(feature.onAwake, where + ".onAwake", problems);
            CheckBindings(feature.onSleep, where + ".onSleep", problems);
        }
        for (size_t m = 0; m < stop.models.size(); ++m) {
            const TourModelEntry& model = stop.models[m];
            const std::string where = at + ".models[" + std::to_string(m) + "]";
            // Model names are required but not compared, so two models of a stop may share one. A
            // model with no parts passes.
            if (model.name.empty()) problems.push_back(where + ": the model has no name");
            for (size_t p = 0; p < model.parts.size(); ++p) {
                // The mesh is the one field a part must have; an empty material is not reported.
                if (model.parts[p].mesh.empty()) {
                    problems.push_back(where + ".parts[" + std::to_string(p) + "]: the part has no mesh");
                }
            }
        }
    }
    return problems;
}

void TourStopTable::OnAfterLoad(Engine::ReadContext& context) {
    // The loop keeps the returned list alive until it ends, so the references to its messages stay
    // valid. Each problem becomes an error of its own, and a table without problems reports
    // nothing.
    for (const std::string& problem : Problems()) context.Error(problem);
}
