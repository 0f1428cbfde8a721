#pragma once
// Finds every language key that the JSON files under an asset root set: scenes, templates
// and data assets alike. Components and assets are recognised generically, by their type
// name and field names ({"type": ..., "fields": {...}}), so scenes added later are covered
// without changes here.

#include <filesystem>
#include <string>
#include <vector>

namespace LanguageCheck {

struct KeyUse {
    std::string file;    // relative to the asset root
    std::string origin;  // "Language.LanguageTextUpdater 'entry' on Canvas/Title"
    std::string key;
};

struct ManagerUse {
    std::string file;
    std::string objectName;  // the object that carries the LanguageManager
    std::string data;        // the table's asset path; empty when unset
};

struct ScanResult {
    std::vector<KeyUse> keys;
    std::vector<ManagerUse> managers;
    std::vector<std::string> problems;  // files that could not be read
    int files = 0;
};

// Every *.json file below root.
ScanResult ScanAssets(const std::filesystem::path& root);

// The description key of a tour feature: its title key with every ".name" replaced by ".text".
std::string DescriptionKey(std::string titleKey);

}  // namespace LanguageCheck
