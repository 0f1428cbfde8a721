#pragma once
// The inner parts of the language table (LanguageData): language name, then key, then text.
//
//   LanguageEntryDictionary   language name ("english", "finnish", "swedish") -> LanguageEntry
//   LanguageEntry::entries    LanguageElementDictionary: key ("ui.title.year") -> text
//
// Keys and language names compare exactly (case-sensitive). Both maps are stored as two
// parallel lists, "keys" and "values"; see Engine::SerializedMap for the load rule.

#include "engine/assets/Reflect.h"
#include "engine/assets/SerializedMap.h"

#include <string>

// Key to text of one language.
class LanguageElementDictionary : public Engine::SerializedMap<std::string, std::string> {};

// One language's table.
struct LanguageEntry {
    LanguageElementDictionary entries;

    // Warns, naming the file, when the stored texts of this language could not be read.
    void OnAfterLoad(Engine::ReadContext& context);

    friend bool operator==(const LanguageEntry& a, const LanguageEntry& b) { return a.entries == b.entries; }

    static void Reflect(Engine::TypeBuilder<LanguageEntry>& type) { type.Field("entries", &LanguageEntry::entries); }
};

// Language name to that language's table.
class LanguageEntryDictionary : public Engine::SerializedMap<std::string, LanguageEntry> {};

// The dictionaries are stored as the maps they are.
template <>
struct Engine::FieldCodec<LanguageElementDictionary> : Engine::FieldCodec<Engine::SerializedMap<std::string, std::string>> {};
template <>
struct Engine::FieldCodec<LanguageEntryDictionary>
    : Engine::FieldCodec<Engine::SerializedMap<std::string, LanguageEntry>> {};
