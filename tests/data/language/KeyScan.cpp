/*
 * Collects the language keys that the JSON assets under a root refer to, with the tables that
 * language managers name and the files that do not parse. ScanAssets reads the files in path order
 * and gives each parsed document to its own Scanner, which recurses through it, tracks the scene
 * object path and looks up typed objects in a fixed table of key fields. All findings go into one
 * ScanResult, held by reference during the scan.
 */
#include "KeyScan.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace LanguageCheck {

namespace {

using Json = nlohmann::json;

// A field that holds a key: its path inside "fields", earlier stored names, the value that
// applies when the file leaves the field out, and a condition on the other fields.
struct KeyField {
    std::vector<std::string> path;                 // {"info", "bodyNameKey"}
    std::vector<std::vector<std::string>> former;  // earlier stored paths
    std::string fallback;                          // the field's default key (empty: none)
    std::function<bool(const Json&)> applies;      // none: always
    std::function<std::string(const std::string&)> derive;  // none: the key itself
};

// One path may stand in several entries: TourFeature lists titleKey twice, once for the key itself
// and once for the description key derived from it.
struct KeyType {
    std::string type;
    std::vector<KeyField> fields;
};

// A missing or non-boolean value counts as off; the type test comes first because get<bool> throws
// on other types.
bool Toggleable(const Json& fields) {
    auto it = fields.find("toggleable");
    return it != fields.end() && it->is_boolean() && it->get<bool>();
}

const std::vector<KeyType>& KeyTypes() {
    static const std::vector<KeyType> types = {
        {"Language.LanguageTextUpdater", {{{"entry"}, {}, "", nullptr, nullptr}}},
        {"OverlayIconSpawner", {{{"titleKey"}, {}, "", nullptr, nullptr}}},
        {"Astro.AstroElementInfo", {{{"info", "bodyNameKey"}, {{"info", "name"}}, "", nullptr, nullptr}}},
        {"TourFeature",
         {{{"titleKey"}, {}, "", nullptr, nullptr},
          // only a feature with a switch shows its description
          {{"titleKey"}, {}, "", Toggleable, DescriptionKey}}},
        {"DataLayerSelection", {{{"entry"}, {}, "", nullptr, nullptr}}},
        {"GlobalUIHandler",
         {{{"dateFormatEntry"}, {}, "ui.format.date", nullptr, nullptr},
          {{"timeFormatEntry"}, {}, "ui.format.time", nullptr, nullptr}}},
    };
    return types;
}

// Returns null when a step is missing or would go through something other than an object. The
// pointer leads into the document and is valid only as long as that is.
const Json* At(const Json& fields, const std::vector<std::string>& path) {
    const Json* at = &fields;
    for (const std::string& step : path) {
        if (!at->is_object()) return nullptr;
        auto it = at->find(step);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    return at;
}

std::string Joined(const std::vector<std::string>& path) {
    std::string out;
    for (const std::string& step : path) out += (out.empty() ? "" : ".") + step;
    return out;
}

class Scanner {
public:
    Scanner(std::string fileName, ScanResult& out) : file(std::move(fileName)), result(out) {}

    void Walk(const Json& value, const std::string& objectPath) {
        if (value.is_array()) {
            for (const Json& item : value) Walk(item, objectPath);
            return;
        }
        if (!value.is_object()) return;
        std::string path = objectPath;
        // A scene object: {"name": ..., "components": [...], "children": [...]}; assets carry a
        // "type" beside their name.
        auto name = value.find("name");
        // A named object nested in another extends the path: "Title" among the children of
        // "Canvas" becomes "Canvas/Title". Everything else keeps the path of the object around it.
        if (name != value.end() && name->is_string() && !value.contains("type") &&
            (value.contains("components") || value.contains("children"))) {
            path = (objectPath.empty() ? "" : objectPath + "/") + name->get<std::string>();
        }
        auto type = value.find("type");
        auto fields = value.find("fields");
        if (type != value.end() && type->is_string() && fields != value.end() && fields->is_object()) {
            Typed(type->get<std::string>(), *fields, path);
        }
        // Goes into every member, "fields" included, so typed objects nested inside other fields
        // are found too.
        for (const auto& item : value.items()) Walk(item.value(), path);
    }

private:
    void Typed(const std::string& type, const Json& fields, const std::string& objectPath) {
        if (type == "LanguageManager") {
            auto data = fields.find("data");
            std::string table = data != fields.end() && data->is_string() ? data->get<std::string>() : "";
            // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path
            // is the name.
            std::string objectName = objectPath.substr(objectPath.find_last_of('/') + 1);
            result.managers.push_back({file, objectName, table});
        }
        for (const KeyType& keyType : KeyTypes()) {
            if (keyType.type != type) continue;
            for (const KeyField& field : keyType.fields) {
                if (field.applies && !field.applies(fields)) continue;
                const Json* value = At(fields, field.path);
                std::vector<std::string> usedPath = field.path;
                // The current path wins, then the former ones in order. The test comes first so
                // that usedPath stays at the path that held the value.
                for (const auto& former : field.former) {
                    if (value != nullptr) break;
                    value = At(fields, former);
                    usedPath = former;
                }
                std::string key;
                // The fallback is for absent fields only. A value that is present but not a
                // string, JSON null included, leaves the key empty and is skipped below.
                if (value == nullptr) {
                    key = field.fallback;
                } else if (value->is_string()) {
                    key = value->get<std::string>();
                }
                if (key.empty()) continue;  // an empty key shows nothing
                if (field.derive) key = field.derive(key);
                std::string origin = type + " '" + Joined(usedPath) + "'" + (field.derive ? " (description)" : "") +
                                     (objectPath.empty() ? "" : " on " + objectPath);
                result.keys.push_back({file, origin, key});
            }
        }
    }

    std::string file;
    ScanResult& result;
};

}  // namespace

// Replaces every ".name", even inside a longer word: "a.names.b.name" gives "a.texts.b.text". A
// key without it comes back unchanged.
std::string DescriptionKey(std::string titleKey) {
    const std::string from = ".name";
    const std::string to = ".text";
    for (size_t at = titleKey.find(from); at != std::string::npos; at = titleKey.find(from, at + to.size())) {
        titleKey.replace(at, from.size(), to);
    }
    return titleKey;
}

ScanResult ScanAssets(const std::filesystem::path& root) {
    ScanResult result;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps the results in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string relative = std::filesystem::relative(path, root).generic_string();
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // With false as the last argument a syntax error gives a discarded value instead of an
        // exception, so one broken file is reported and the scan goes on. An unopened file reads
        // as empty text and ends the same way.
        Json document = Json::parse(bytes.str(), nullptr, false);
        if (document.is_discarded()) {
            result.problems.push_back(relative + ": the file is not JSON");
            continue;
        }
        ++result.files;
        Scanner(relative, result).Walk(document, "");
    }
    return result;
}

}  // namespace LanguageCheck
