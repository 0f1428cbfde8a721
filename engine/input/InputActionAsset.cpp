/*
 * Builds an asset from JSON text and answers lookups in it afterwards. FromJson hands the document
 * to Reader, which fills the maps in order and then the control schemes; inside a map the actions
 * come before the bindings, because a binding refers to its action by index. An error during
 * reading throws, so a caller gets a complete asset or none. After loading, the binding mask and
 * the device list act as filters, and changing either one raises settingsVersion and makes the
 * enabled maps resolve again.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <set>
#include <stdexcept>

namespace Engine {

using Json = nlohmann::json;

// State of a single load. The id set is shared by maps, actions and bindings, so an id has to be
// unique across the whole asset and not just among its own kind.
struct InputActionAsset::Reader {
    InputActionAsset& asset;
    std::string origin;
    std::set<std::string> ids;
    std::mt19937_64 random;

    // Joins origin, place and reason, as in: origin: map "Player", action 2: "name" is missing. An
    // empty place is left out together with its colon, which is how errors at the top level are
    // reported.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw InputAssetError(origin + ": " + (where.empty() ? std::string() : where + ": ") + what);
    }

    // A missing key and an explicit null both give an empty text, so callers cannot tell them from
    // "". The required flag refuses only the first two; a caller that also needs a non-empty text
    // tests for that itself, as the name checks do.
    std::string String(const Json& object, const char* key, const std::string& where, bool required = false) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) {
            if (required) Fail(where, std::string("\"") + key + "\" is missing");
            return {};
        }
        if (!it->is_string()) Fail(where, std::string("\"") + key + "\" must be a text");
        return it->get<std::string>();
    }

    // Missing and null count as false. Numbers and texts such as 1 or "true" are refused, not
    // converted.
    bool Bool(const Json& object, const char* key, const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return false;
        if (!it->is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
        return it->get<bool>();
    }

    // The returned pointer refers into the parsed document and is valid only while that document
    // lives, which FromJson ensures by keeping it until reading is over. Null means there is no
    // list; an empty list gives a non-null pointer.
    const Json* Array(const Json& object, const char* key, const std::string& where, bool required = false) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) {
            if (required) Fail(where, std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        if (!it->is_array()) Fail(where, std::string("\"") + key + "\" must be a list");
        return &*it;
    }

    // Makes 32 random hex digits with dashes before digits 8, 12, 16 and 20, giving groups of
    // 8-4-4-4-12 and 36 characters in all. The generator is seeded anew for each load, so an
    // element without an id in the JSON cannot be expected to keep the same one from load to load.
    std::string NewId() {
        std::uniform_int_distribution<int> digit(0, 15);
        std::string id;
        for (int i = 0; i < 32; ++i) {
            if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
            id += "0123456789abcdef"[digit(random)];
        }
        return id;
    }

    // Returns the id as written, or a generated one when it is missing or empty, and records it in
    // the set so that a later duplicate fails.
    std::string Id(const Json& object, const std::string& where) {
        std::string id = String(object, "id", where);
        if (id.empty()) {
            // Generated ids are lower case and have no braces, the same form as the keys in the
            // set, so they can be looked up directly.
            do {
                id = NewId();
            } while (ids.count(id) != 0);
        }
        // Duplicates are judged on a normalized key: "{AB-1}" and "ab-1" both become "ab-1" and
        // collide. The returned id keeps its original spelling.
        std::string key = id;
        if (key.size() >= 2 && key.front() == '{' && key.back() == '}') key = key.substr(1, key.size() - 2);
        // Taking the character as unsigned char matters, because std::tolower is undefined for
        // negative values, which plain char can hold for non-ASCII bytes.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!ids.insert(key).second) Fail(where, "the id " + id + " is used more than once");
        return id;
    }

    static std::string Quote(const std::string& text) { return "\"" + text + "\""; }

    // Adds the map to the asset first and fills it afterwards. A failure halfway leaves a partial
    // map behind, which is harmless only because FromJson then discards the whole asset.
    void ReadMap(const Json& mapJson, size_t mapIndex) {
        // Errors use the 1-based position until the name is known, and the quoted name from then
        // on.
        std::string where = "map " + std::to_string(mapIndex + 1);
        if (!mapJson.is_object()) Fail(where, "must be an object");
        std::string mapName = String(mapJson, "name", where, true);
        if (mapName.empty()) Fail(where, "\"name\" is empty");
        where = "map " + Quote(mapName);
        // The lookup also compares ids, so a name equal to the id of an earlier map is refused as
        // well.
        if (asset.FindActionMap(mapName) != nullptr) Fail(where, "a map of this name exists already");
        std::string mapId = Id(mapJson, where);
        asset.maps.push_back(std::make_unique<InputActionMap>(asset, mapName, mapId));
        InputActionMap& map = *asset.maps.back();

        // Processors and interaction written on an action. They are not passed to AddAction; they
        // are kept here until the bindings are read and are merged into those.
        struct ActionExtras {
            std::vector<InputProcessor> processors;
            std::optional<SectorInteraction> interaction;
        };
        // Runs parallel to map.actions, with one entry per action even when it is empty, so that
        // the action index of a binding can be used here too.
        std::vector<ActionExtras> extras;
        if (const Json* actions = Array(mapJson, "actions", where)) {
            for (size_t i = 0; i < actions->size(); ++i) {
                const Json& a = (*actions)[i];
                std::string at = where + ", action " + std::to_string(i + 1);
                if (!a.is_object()) Fail(at, "must be an object");
                std::string actionName = String(a, "name", at, true);
                if (actionName.empty()) Fail(at, "\"name\" is empty");
                at = where + ", action " + Quote(actionName);
                if (map.FindAction(actionName) != nullptr) Fail(at, "an action of this name exists already in the map");
                std::string typeText = String(a, "type", at);
                // A missing or empty type means Value. The comparison is case-sensitive, so
                // "button" is an unknown type.
                InputActionType type = InputActionType::Value;
                if (typeText == "Button") {
                    type = InputActionType::Button;
                } else if (typeText == "PassThrough") {
                    type = InputActionType::PassThrough;
                } else if (!typeText.empty() && typeText != "Value") {
                    Fail(at, "unknown action type " + Quote(typeText) + " (Value, Button or PassThrough)");
                }
                std::string actionId = Id(a, at);
                ActionExtras extra;
                // The parsers throw std::invalid_argument without knowing where the text came
                // from; catching it here adds the map and action to the message.
                try {
                    extra.processors = InputProcessor::ParseList(String(a, "processors", at));
                    extra.interaction = ReadInteraction(String(a, "interactions", at));
                } catch (const std::invalid_argument& e) {
                    Fail(at, e.what());
                }
                map.AddAction(actionName, type, actionId, String(a, "expectedControlType", at),
                              Bool(a, "initialStateCheck", at));
                // Collects the actions of all maps in load order, for the id search in FindAction.
                asset.allActions.push_back(map.actions.back().get());
                extras.push_back(std::move(extra));
            }
        }

        if (const Json* bindings = Array(mapJson, "bindings", where)) {
            // Index of the composite that following parts attach to, or -1 for none. With a
            // composite at 0 and parts at 1 to 4, each part stores 0; a plain binding at 5 resets
            // it to -1, so a part at 6 is refused.
            int lastComposite = -1;
            for (size_t i = 0; i < bindings->size(); ++i) {
                const Json& b = (*bindings)[i];
                std::string at = where + ", binding " + std::to_string(i + 1);
                if (!b.is_object()) Fail(at, "must be an object");
                InputBinding binding;
                binding.name = String(b, "name", at);
                binding.id = Id(b, at);
                binding.path = String(b, "path", at);
                binding.interactions = String(b, "interactions", at);
                binding.processors = String(b, "processors", at);
                binding.groups = String(b, "groups", at);
                binding.action = String(b, "action", at);
                binding.isComposite = Bool(b, "isComposite", at);
                binding.isPartOfComposite = Bool(b, "isPartOfComposite", at);
                if (!binding.action.empty()) at += " (" + Quote(binding.action) + ")";
                if (binding.isComposite && binding.isPartOfComposite)
                    Fail(at, "cannot be a composite and a part at once");

                InputDetail::ParsedBinding entry;
                // A binding without an action is accepted and keeps the index -1; one that names
                // an unknown action is an error.
                if (!binding.action.empty()) {
                    InputAction* action = map.FindAction(binding.action);
                    if (action == nullptr) Fail(at, "the map has no action " + Quote(binding.action));
                    entry.action = static_cast<int>(std::find_if(map.actions.begin(), map.actions.end(),
                                                                 [&](const auto& p) { return p.get() == action; }) -
                                                    map.actions.begin());
                }
                try {
                    entry.processors = InputProcessor::ParseList(binding.processors);
                    entry.interaction = ReadInteraction(binding.interactions);
                    if (binding.isComposite) {
                        // For a composite the path text is no control path but the composite's
                        // name with its parameters, so it goes to a different parser and
                        // entry.path stays unset.
                        entry.composite = Vector2Composite::FromParameters(NameAndParameters::Parse(binding.path));
                        lastComposite = static_cast<int>(i);
                    } else if (binding.isPartOfComposite) {
                        if (lastComposite < 0) Fail(at, "a composite part must follow its composite");
                        entry.compositeBinding = lastComposite;
                        entry.part = Vector2Composite::PartIndex(binding.name);
                        if (entry.part < 0) {
                            Fail(at,
                                 "unknown part " + Quote(binding.name) + " of a 2DVector (up, down, left or right)");
                        }
                        // The position in the JSON list also serves as index into map.parsed. This
                        // holds as long as every binding read adds exactly one entry, so skipping
                        // a binding instead of failing would shift the indices.
                        int compositeAction = map.parsed[static_cast<size_t>(lastComposite)].action;
                        // Both may be -1, so parts without an action are accepted under a
                        // composite without one.
                        if (entry.action != compositeAction)
                            Fail(at, "a part must belong to the action of its composite");
                        if (entry.interaction) Fail(at, "a composite part cannot have interactions");
                        // An empty path is no error: the part stays unbound.
                        if (!binding.path.empty()) entry.path = ControlPath::Parse(binding.path);
                    } else {
                        lastComposite = -1;
                        if (!binding.path.empty()) entry.path = ControlPath::Parse(binding.path);
                    }
                } catch (const std::invalid_argument& e) {
                    Fail(at, e.what());
                }
                // The action's processors run after the binding's own: a binding with A on an
                // action with B gets the list A, B. Parts are left out because their composite
                // already receives the action's processors and interaction.
                if (entry.action >= 0 && !binding.isPartOfComposite) {
                    const ActionExtras& extra = extras[static_cast<size_t>(entry.action)];
                    entry.processors.insert(entry.processors.end(), extra.processors.begin(), extra.processors.end());
                    // An interaction on the binding replaces the action's; the two are not
                    // combined.
                    if (!entry.interaction) entry.interaction = extra.interaction;
                }
                // Binding and parsed entry are added together because the code reads both lists
                // with the same index. Both locals are moved from here and must not be used
                // afterwards.
                map.AddBinding(std::move(binding), std::move(entry));
            }
        }
    }

    // Empty text gives no interaction. Errors are thrown as std::invalid_argument so that the
    // callers can add the place.
    std::optional<SectorInteraction> ReadInteraction(const std::string& text) const {
        std::vector<NameAndParameters> list = NameAndParameters::ParseList(text);
        if (list.empty()) return std::nullopt;
        if (list.size() > 1) throw std::invalid_argument("only one interaction per binding is supported");
        return SectorInteraction::FromParameters(list.front());
    }

    // Reads a scheme into a local and appends it only once all its devices have been read.
    void ReadScheme(const Json& s, size_t index) {
        std::string where = "control scheme " + std::to_string(index + 1);
        if (!s.is_object()) Fail(where, "must be an object");
        InputControlScheme scheme;
        scheme.name = String(s, "name", where, true);
        if (scheme.name.empty()) Fail(where, "\"name\" is empty");
        where = "control scheme " + Quote(scheme.name);
        if (asset.FindControlSchemeIndex(scheme.name) >= 0) Fail(where, "a scheme of this name exists already");
        scheme.bindingGroup = String(s, "bindingGroup", where);
        // Without a group of its own, a scheme uses its name as the binding group.
        if (scheme.bindingGroup.empty()) scheme.bindingGroup = scheme.name;
        if (const Json* devices = Array(s, "devices", where)) {
            for (size_t i = 0; i < devices->size(); ++i) {
                const Json& d = (*devices)[i];
                std::string at = where + ", device " + std::to_string(i + 1);
                if (!d.is_object()) Fail(at, "must be an object");
                InputControlScheme::DeviceRequirement requirement;
                requirement.devicePath = String(d, "devicePath", at, true);
                try {
                    // Only checks the syntax; the result is dropped, and the requirement keeps the
                    // path as text.
                    ControlPath::Parse(requirement.devicePath);
                } catch (const std::invalid_argument& e) {
                    Fail(at, e.what());
                }
                requirement.isOptional = Bool(d, "isOptional", at);
                requirement.isOR = Bool(d, "isOR", at);
                scheme.deviceRequirements.push_back(std::move(requirement));
            }
        }
        asset.schemes.push_back(std::move(scheme));
    }
};

// The caller owns the result. Every failure reported by Reader leaves as InputAssetError, and the
// unique_ptr then frees what was built so far.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json, std::string_view origin) {
    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    Reader reader{*asset,
                  origin.empty() ? std::string("input action asset") : std::string(origin),
                  {},
                  std::mt19937_64(std::random_device{}())};
    Json doc;
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {  // a syntax error, or a number out of range (1e999)
        reader.Fail("", std::string("not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) reader.Fail("", "the top level must be an object");
    asset->name = reader.String(doc, "name", "");
    // An origin given by the caller takes precedence; otherwise the asset's name replaces the
    // generic label in the errors that follow.
    if (origin.empty() && !asset->name.empty()) reader.origin = asset->name;
    auto version = doc.find("version");
    if (version != doc.end()) {
        // A missing version is accepted, but a present one must be the integer 1: 1.0, "1" and
        // null are all refused.
        if (!version->is_number_integer() || version->get<long long>() != 1) {
            reader.Fail("", "unsupported \"version\" " + version->dump() + " (expected 1)");
        }
    }
    // The "maps" key is required, though its list may be empty; "controlSchemes" may be absent.
    const Json* maps = reader.Array(doc, "maps", "", true);
    for (size_t i = 0; i < maps->size(); ++i) reader.ReadMap((*maps)[i], i);
    if (const Json* schemes = reader.Array(doc, "controlSchemes", "")) {
        for (size_t i = 0; i < schemes->size(); ++i) reader.ReadScheme((*schemes)[i], i);
    }
    return asset;
}

// Clearing in the body destroys the maps while the asset's other members still exist, whatever
// their order of declaration.
InputActionAsset::~InputActionAsset() {
    // The maps leave the input system as they go; no notifications.
    maps.clear();
}

// All names are tried before any id, so a map with the given name wins over an earlier map with
// that id. The asset keeps ownership of the result.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& map : maps) {
        if (InputNameEquals(map->Name(), nameOrId)) return map.get();
    }
    for (const auto& map : maps) {
        if (InputIdEquals(map->Id(), nameOrId)) return map.get();
    }
    if (throwIfNotFound) {
        throw InputNotFoundError("Cannot find action map '" + std::string(nameOrId) + "' in '" + name + "'");
    }
    return nullptr;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view schemeName) const {
    for (size_t i = 0; i < schemes.size(); ++i) {
        if (InputNameEquals(schemes[i].name, schemeName)) return static_cast<int>(i);
    }
    return -1;
}

// Returns a copy, so editing it leaves the asset's scheme as it was.
std::optional<InputControlScheme> InputActionAsset::FindControlScheme(std::string_view schemeName) const {
    int index = FindControlSchemeIndex(schemeName);
    if (index < 0) return std::nullopt;
    return schemes[static_cast<size_t>(index)];
}

// One enabled map is enough; an asset without maps counts as disabled.
bool InputActionAsset::IsEnabled() const {
    return std::any_of(maps.begin(), maps.end(), [](const auto& m) { return m->IsEnabled(); });
}

// Builds a new list on each call, map after map. Positions in it are not the indices that
// FindBinding returns, which count within one action.
std::vector<InputBinding> InputActionAsset::bindings() const {
    std::vector<InputBinding> all;
    for (const auto& map : maps) all.insert(all.end(), map->Bindings().begin(), map->Bindings().end());
    return all;
}

// Text with a slash is split at the first one: "Player/Menu/Open" looks for "Menu/Open" in the map
// "Player", and no other map is tried if that fails. Text without a slash is searched in all maps,
// by name first and by id only when no name matches.
InputAction* InputActionAsset::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    size_t slash = actionNameOrId.find('/');
    if (slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(actionNameOrId.substr(0, slash))) {
            found = map->FindAction(actionNameOrId.substr(slash + 1));
        }
    } else {
        for (const auto& map : maps) {
            for (const auto& action : map->Actions()) {
                // The null test keeps the first match in map order; the loops run on without
                // changing it.
                if (found == nullptr && InputNameEquals(action->Name(), actionNameOrId)) found = action.get();
            }
        }
        for (InputAction* action : allActions) {
            if (found == nullptr && InputIdEquals(action->Id(), actionNameOrId)) found = action;
        }
    }
    if (found == nullptr && throwIfNotFound) {
        throw InputNotFoundError("Cannot find action '" + std::string(actionNameOrId) + "' in '" + name + "'");
    }
    return found;
}

// Finds the first binding that matches the mask, in map order, and returns its position among its
// action's own bindings. If Move owns binding 0 and Jump owns 1 and 2, a match on 2 sets action to
// Jump and returns 1. Without a match action is null and the result is -1.
int InputActionAsset::FindBinding(const InputBinding& bindingMaskValue, InputAction*& action) const {
    action = nullptr;
    for (const auto& map : maps) {
        for (size_t i = 0; i < map->bindings.size(); ++i) {
            int owner = map->parsed[i].action;
            // Bindings without an action are skipped, since there would be no action to report or
            // to count within.
            if (owner < 0 || !bindingMaskValue.Matches(map->bindings[i])) continue;
            InputAction* a = map->actions[static_cast<size_t>(owner)].get();
            const std::vector<int>& indices = a->bindingIndices;
            auto at = std::find(indices.begin(), indices.end(), static_cast<int>(i));
            action = a;
            return static_cast<int>(at - indices.begin());
        }
    }
    return -1;
}

// An empty optional removes the mask, so every binding passes again.
void InputActionAsset::bindingMask(std::optional<InputBinding> value) {
    mask = std::move(value);
    SettingsChanged();
}

// No value means no restriction, which differs from an empty list. Ids whose device is not found
// now are left out of the result but stay stored, so the list can be shorter than the one that was
// set; without a current input system it is empty.
std::optional<std::vector<InputDevice*>> InputActionAsset::devices() const {
    if (!deviceIds) return std::nullopt;
    std::vector<InputDevice*> list;
    if (const InputSystem* system = InputSystem::Current()) {
        for (int id : *deviceIds) {
            if (InputDevice* d = system->FindDevice(id)) list.push_back(d);
        }
    }
    return list;
}

// Stores ids instead of pointers, so no pointer is left dangling when a device goes away. Null
// entries are dropped; a list that is empty or holds only nulls therefore allows no device at all,
// while an empty optional allows every one.
void InputActionAsset::devices(std::optional<std::vector<InputDevice*>> list) {
    if (!list) {
        deviceIds.reset();
    } else {
        std::vector<int> ids;
        for (const InputDevice* d : *list) {
            if (d != nullptr) ids.push_back(d->Id());
        }
        deviceIds = std::move(ids);
    }
    SettingsChanged();
}

// Compares the owning asset by address, so an action of the same name in another asset does not
// count. A non-null action must still be alive.
bool InputActionAsset::Contains(const InputAction* action) const {
    return action != nullptr && &action->ActionMap().Asset() == this;
}

void InputActionAsset::Enable() {
    for (const auto& map : maps) map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : maps) map->Disable();
}

// Without a list every device is allowed; with an empty one, none is.
bool InputActionAsset::AllowsDevice(const InputDevice& device) const {
    if (!deviceIds) return true;
    return std::find(deviceIds->begin(), deviceIds->end(), device.Id()) != deviceIds->end();
}

bool InputActionAsset::PassesMask(const InputBinding& binding) const { return !mask || mask->Matches(binding); }

// Called after each change of the mask or the device list. Disabled maps are not resolved here,
// but the version has risen for them too.
void InputActionAsset::SettingsChanged() {
    ++settingsVersion;
    // Maps busy in their own update resolve at the next one.
    for (const auto& map : maps) {
        // Notifications are raised inside the input update, so a handler that sets the mask or the
        // devices can get here while its map is still processing; resolving that map now would
        // interfere with the running update.
        if (map->IsEnabled() && !map->processing) map->Resolve();
    }
}

}  // namespace Engine
