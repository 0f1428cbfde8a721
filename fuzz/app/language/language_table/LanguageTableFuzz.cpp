// The language table file. A table that loads without errors answers every lookup, writes
// back without errors, and the written file loads with no problem at all and writes the
// same text again.

#include "fuzz/support/FuzzCheck.h"

#include "app/language/LanguageData.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Json.h"
#include "engine/assets/Serialization.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kPath = "language/LanguageData.asset.json";

// A scratch asset root of this process, for the table file.
const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("solar-fuzz-language-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made / "language");
        return made;
    }();
    return root;
}

// The written text of the table in bytes; empty when the load is refused or has errors and
// again is false.
std::string Written(const std::string& bytes, bool again) {
    {
        std::ofstream out(Root() / kPath, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    Engine::AssetStore store(Root());
    Engine::AssetRef<LanguageData> table;
    try {
        table = store.Load<LanguageData>(kPath);
    } catch (const Engine::AssetError& error) {
        if (again) Fuzzing::FuzzFail(std::string("the written table is refused: ") + error.what());
        return {};
    }
    const Engine::LoadReport* report = store.ReportOf(kPath);
    if (again) {
        if (report != nullptr && !report->Empty()) {
            Fuzzing::FuzzFail("the written table does not load cleanly:\n" + report->Text());
        }
    } else if (report != nullptr && report->HasErrors()) {
        return {};
    }
    // Every stored text is found again, and absent ones are absent.
    for (const auto& language : table->languages.Pairs()) {
        Fuzzing::FuzzCheck(table->ContainsLanguage(language.first), "a stored language is not found");
        for (const auto& entry : language.second.entries.Pairs()) {
            std::string text;
            Fuzzing::FuzzCheck(table->GetString(language.first, entry.first, text), "a stored key is not found");
        }
        std::string text = "kept";
        table->GetString(language.first, "\x01 no such key", text);
    }
    std::string none;
    Fuzzing::FuzzCheck(!table->GetString("\x01 no such language", "ui.title.year", none) && none.empty(),
                       "an absent language answers");

    Engine::LoadReport writeReport;
    Engine::WriteContext context(kPath, writeReport);
    Engine::Json file = Engine::Json::object();
    file["format"] = "asset";
    file["version"] = 1;
    file["type"] = table->TypeName();
    file["name"] = table->Name();
    file["fields"] = table->WriteJson(context);
    if (writeReport.HasErrors()) Fuzzing::FuzzFail("a table that loaded cleanly does not write:\n" + writeReport.Text());
    return Engine::ReadableJson(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string first = Written(bytes, false);
    if (first.empty()) return 0;
    std::string second = Written(first, true);
    Fuzzing::FuzzCheck(second == first, "the written table writes another text");
    return 0;
}
