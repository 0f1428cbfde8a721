#include "app/language/LanguageData.h"

#include "engine/assets/Serialization.h"

ENGINE_REGISTER_TYPE(LanguageEntry);
ENGINE_REGISTER_DATA_ASSET(LanguageData);

namespace {

// The consequence of a map that kept its (empty) content, for the load warning.
bool LostOnLoad(Engine::MapLoad load) {
    return load == Engine::MapLoad::LengthMismatch || load == Engine::MapLoad::MissingList;
}

}  // namespace

void LanguageEntry::OnAfterLoad(Engine::ReadContext& context) {
    if (LostOnLoad(entries.LastLoad())) {
        context.Warning("the texts of this language could not be read (" +
                        std::string(entries.LastLoad() == Engine::MapLoad::LengthMismatch
                                        ? "its keys and values lists differ in length"
                                        : "a list is missing") +
                        "): the language has no texts");
    }
}

void LanguageData::OnAfterLoad(Engine::ReadContext& context) {
    if (LostOnLoad(languages.LastLoad())) {
        context.Warning("the language table could not be read (" +
                        std::string(languages.LastLoad() == Engine::MapLoad::LengthMismatch
                                        ? "the keys and values lists of \"languages\" differ in length"
                                        : "a list of \"languages\" is missing") +
                        "): it loads empty and every language is absent");
    }
}

bool LanguageData::ContainsLanguage(const std::string& language) const { return languages.ContainsKey(language); }

bool LanguageData::GetString(const std::string& language, const std::string& entry, std::string& value) const {
    const LanguageEntry* table = languages.Find(language);
    if (table == nullptr) {
        value.clear();
        return false;
    }
    return table->entries.TryGetValue(entry, value);
}

void LanguageData::SetString(const std::string& language, const std::string& entry, const std::string& value) {
    if (!languages.ContainsKey(language)) languages.Add(language, LanguageEntry{});
    languages.Get(language).entries.Set(entry, value);
}
