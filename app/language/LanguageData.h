#pragma once
// The language table: a data asset made in the editor ("language/LanguageData.asset.json")
// and loaded with the scene; language name, then key, then text. See LanguageEntry.h.
//
// A table whose stored language lists cannot be read (the keys and values lists differ in
// length, one is missing, or the field itself is) loads empty: every language is absent.
// The load writes a warning naming the file, so the loss of every text is never silent.

#include "app/language/LanguageEntry.h"

#include "engine/assets/Asset.h"
#include "engine/assets/Reflect.h"

#include <string>

class LanguageData : public Engine::DataAsset {
public:
    LanguageEntryDictionary languages;

    bool ContainsLanguage(const std::string& language) const;
    // True and the text when both the language and the key exist. An absent language gives
    // false and the empty text; an absent key gives false and leaves value as it was.
    bool GetString(const std::string& language, const std::string& entry, std::string& value) const;
    // The editing entry point: creates the language's table when it is missing, then adds or
    // overwrites the key's text.
    void SetString(const std::string& language, const std::string& entry, const std::string& value);

    void OnAfterLoad(Engine::ReadContext& context);

    static void Reflect(Engine::TypeBuilder<LanguageData>& type) { type.Field("languages", &LanguageData::languages); }
};
