/*
 * Reports language tables that could not be read and serves the lookups and edits on them. Loading
 * is checked at two levels: LanguageData looks at the map of languages, LanguageEntry at the texts
 * of one language, so a single damaged language is reported by itself.
 */
#include "app/language/LanguageData.h"

#include "engine/assets/Serialization.h"

ENGINE_REGISTER_TYPE(LanguageEntry);
ENGINE_REGISTER_DATA_ASSET(LanguageData);

namespace {

// The consequence of a map that kept its (empty) content, for the load warning. A file
// without the map's field at all loads empty just the same.
bool LostOnLoad(Engine::MapLoad load) {
    return load == Engine::MapLoad::LengthMismatch || load == Engine::MapLoad::MissingList ||
           load == Engine::MapLoad::NotLoaded;
}

// Call it only after LostOnLoad has returned true: any value other than the two tested here gets
// the missing-field text.
const char* Cause(Engine::MapLoad load, const char* mismatch, const char* missingList, const char* missingField) {
    if (load == Engine::MapLoad::LengthMismatch) return mismatch;
    return load == Engine::MapLoad::MissingList ? missingList : missingField;
}

}  // namespace

void LanguageEntry::OnAfterLoad(Engine::ReadContext& context) {
    if (LostOnLoad(entries.LastLoad())) {
        context.Warning("the texts of this language could not be read (" +
                        std::string(Cause(entries.LastLoad(), "its keys and values lists differ in length",
                                          "a list is missing", "its \"entries\" field is missing or unreadable")) +
                        "): the language has no texts");
    }
}

void LanguageData::OnAfterLoad(Engine::ReadContext& context) {
    if (LostOnLoad(languages.LastLoad())) {
        context.Warning("the language table could not be read (" +
                        std::string(Cause(
                            languages.LastLoad(), "the keys and values lists of \"languages\" differ in length",
                            "a list of \"languages\" is missing", "the \"languages\" field is missing or unreadable")) +
                        "): it loads empty and every language is absent");
    }
}

bool LanguageData::ContainsLanguage(const std::string& language) const { return languages.ContainsKey(language); }

// The two misses differ: an absent language clears value, while an absent key leaves it untouched.
// A caller that needs an empty text on every miss must clear it, as LanguageManager::GetString
// does.
bool LanguageData::GetString(const std::string& language, const std::string& entry, std::string& value) const {
    const LanguageEntry* table = languages.Find(language);
    if (table == nullptr) {
        value.clear();
        return false;
    }
    return table->entries.TryGetValue(entry, value);
}

void LanguageData::SetString(const std::string& language, const std::string& entry, const std::string& value) {
    // Only a missing language gets an empty table; an existing one keeps its other keys.
    if (!languages.ContainsKey(language)) languages.Add(language, LanguageEntry{});
    languages.Get(language).entries.Set(entry, value);
}
