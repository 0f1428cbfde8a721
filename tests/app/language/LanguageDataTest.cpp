/*
 * Tests how LanguageData reads, looks up, changes and writes its texts per language. The load
 * tests write a small JSON file into a fresh folder and read it through an AssetStore, so that
 * parsing, the load report and the engine log are checked together. Well formed input has to leave
 * the report empty, while damaged input still gives a usable table plus a warning. The remaining
 * tests work in memory and need no file.
 */
#include "app/language/LanguageData.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

using Engine::LogType;

// A scratch asset root under the build directory with one table file in it.
class TableFile : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time apart, and the counter does so
    // for the tests within one process: in process 4711 the folders are language-4711-1,
    // language-4711-2 and so on.
    static std::filesystem::path FreshRoot() {
        static int counter = 0;
        std::filesystem::path made = std::filesystem::path(SOLAR_BUILD_DIR) / "test-assets" /
                                     ("language-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(made);
        std::filesystem::create_directories(made / "language");
        return made;
    }
    ~TableFile() override {
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing; an exception
        // leaving a destructor would end the whole test run.
        std::filesystem::remove_all(root, ignored);
    }

    // Loads a table whose "languages" field is the given JSON text (none: the field is left out).
    LanguageData& Load(const std::string& languages) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the store opens the file. With an empty argument the text ends in "fields": {}},
        // which is still valid JSON.
        std::ofstream(root / path) << R"({"format": "asset", "version": 1, "type": "LanguageData", "fields": {)"
                                   << (languages.empty() ? "" : R"("languages": )" + languages) << "}}";
        table = store.Load<LanguageData>(path);
        return *table;
    }
    const Engine::LoadReport& Report() const { return *store.ReportOf(path); }

    // Must stay above store, which is constructed from it, since members are initialised in the
    // order of their declaration.
    std::filesystem::path root = FreshRoot();
    const std::string path = "language/Broken.asset.json";
    Engine::LogCapture log;
    Engine::AssetStore store{root};
    Engine::AssetRef<LanguageData> table;
};

TEST_F(TableFile, LoadsLanguagesAndTextsAndALaterDuplicateKeyWins) {
    LanguageData& data = Load(R"({"keys": ["english", "finnish"], "values": [
        {"entries": {"keys": ["ui.title.year", "ui.title.day", "ui.title.year"], "values": ["Year", "Day", "Years"]}},
        {"entries": {"keys": ["ui.title.year"], "values": ["Vuosi"]}}]})");
    EXPECT_TRUE(Report().Empty()) << Report().Text();
    EXPECT_TRUE(data.ContainsLanguage("english"));
    EXPECT_TRUE(data.ContainsLanguage("finnish"));
    std::string text;
    EXPECT_TRUE(data.GetString("english", "ui.title.year", text));
    EXPECT_EQ(text, "Years");
    EXPECT_TRUE(data.GetString("finnish", "ui.title.year", text));
    EXPECT_EQ(text, "Vuosi");
    EXPECT_EQ(data.languages.Get("english").entries.Size(), 2u);
}

struct BrokenCase {
    const char* name;
    const char* languages;
    const char* fragment;       // what the table's own warning says
    bool englishLost;           // "english" is absent after the load

    // GoogleTest finds this by argument-dependent lookup and shows the case name in its output
    // instead of the raw bytes of the struct.
    friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }
};

class BrokenTable : public TableFile, public ::testing::WithParamInterface<BrokenCase> {};

// A table that cannot be read loads (partly) empty, and the load says so, naming the file.
TEST_P(BrokenTable, LoadsEmptyWithAWarningThatNamesTheFile) {
    const BrokenCase& c = GetParam();
    LanguageData& data = Load(c.languages);
    // Damage to the outer lists loses the language itself, while damage inside one language keeps
    // it without texts. The lookup below fails in both cases.
    EXPECT_EQ(!data.ContainsLanguage("english"), c.englishLost);
    std::string text = "kept";
    EXPECT_FALSE(data.GetString("english", "ui.title.year", text));

    ASSERT_TRUE(Report().HasWarnings());
    bool named = false;
    for (const auto& d : Report().Diagnostics()) {
        named = named || (d.file == path && d.message.find(c.fragment) != std::string::npos);
    }
    EXPECT_TRUE(named) << Report().Text();
    // The warning reaches the engine log with the file's name.
    bool logged = false;
    for (const auto& entry : log.Entries()) {
        logged = logged || (entry.type == LogType::Warning && entry.message.find(path) != std::string::npos &&
                            entry.message.find(c.fragment) != std::string::npos);
    }
    EXPECT_TRUE(logged);
}

// Lists of unequal length are dropped whole, not cut to the shorter one: in the first case english
// has a value at its own position and is lost all the same, and in the third ui.title.year has its
// Year and is not found either.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenTable,
    ::testing::Values(
        BrokenCase{"LanguageListsOfDifferentLengths",
                   R"({"keys": ["english", "finnish"], "values": [{"entries": {"keys": ["ui.title.year"], "values": ["Year"]}}]})",
                   "it loads empty and every language is absent", true},
        BrokenCase{"LanguageValuesMissing", R"({"keys": ["english"]})", "it loads empty and every language is absent",
                   true},
        BrokenCase{"TextListsOfDifferentLengths",
                   R"({"keys": ["english"], "values": [{"entries": {"keys": ["ui.title.year", "ui.title.day"], "values": ["Year"]}}]})",
                   "the language has no texts", false},
        BrokenCase{"LanguagesFieldMissing", "", "it loads empty and every language is absent", true},
        BrokenCase{"TextsFieldMissing", R"({"keys": ["english"], "values": [{}]})", "the language has no texts",
                   false}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

// A caller has to go by the returned bool and not by the text, since only one of the two kinds of
// miss clears the output.
TEST(LanguageData, LookupsOfAbsentLanguagesAndKeys) {
    LanguageData data;
    data.SetString("english", "ui.title.year", "Year");
    std::string text = "previous";
    EXPECT_FALSE(data.GetString("german", "ui.title.year", text));
    EXPECT_EQ(text, "");  // an absent language gives the empty text
    text = "previous";
    EXPECT_FALSE(data.GetString("english", "ui.title.Year", text));
    EXPECT_EQ(text, "previous");  // an absent key gives no text
    EXPECT_FALSE(data.ContainsLanguage("English"));
}

TEST(LanguageData, SetStringCreatesTheLanguageThenAddsOrOverwrites) {
    LanguageData data;
    data.SetString("swedish", "ui.title.day", "Dygn");
    data.SetString("swedish", "ui.title.day", "Dag");
    data.SetString("swedish", "ui.title.year", "År");
    ASSERT_TRUE(data.ContainsLanguage("swedish"));
    const auto& entries = data.languages.Get("swedish").entries;
    ASSERT_EQ(entries.Size(), 2u);
    // Overwriting keeps the entry's place, so ui.title.day is still first after its second
    // SetString.
    EXPECT_EQ(entries.Pairs()[0], (std::pair<std::string, std::string>{"ui.title.day", "Dag"}));
}

TEST(LanguageData, StoredAsParallelListsInEnumerationOrder) {
    LanguageData data;
    data.SetString("english", "ui.title.year", "Year");
    data.SetString("finnish", "ui.title.year", "Vuosi");
    Engine::LoadReport report;
    Engine::WriteContext context("language/Out.asset.json", report);
    Engine::Json fields = data.WriteJson(context);
    EXPECT_EQ(fields["languages"]["keys"], Engine::Json::parse(R"(["english", "finnish"])"));
    EXPECT_EQ(fields["languages"]["values"][1]["entries"]["values"], Engine::Json::parse(R"(["Vuosi"])"));

    LanguageData copy;
    Engine::ReadContext readBack("language/Out.asset.json", report);
    copy.ReadJson(fields, readBack);
    // The same report went through the write and the read, so this covers both directions.
    EXPECT_TRUE(report.Empty()) << report.Text();
    EXPECT_EQ(copy.languages, data.languages);
}

}  // namespace
