// The data check of the language table: the shipped table loads cleanly, every language has
// every key, and every key that the assets set on a text, badge, body, tour feature or panel
// exists in every language.

#include "KeyScan.h"

#include "app/language/LanguageData.h"

#include "engine/assets/AssetStore.h"
#include "engine/base/CultureInfo.h"
#include "engine/base/DateTime.h"
#include "engine/base/DateTimeFormat.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using LanguageCheck::ScanAssets;

// The path is relative to the asset root, and the tests use the same string to load the table, to
// ask for its load report and to name it in failure messages.
const char* const tablePath = "language/LanguageData.asset.json";
// The order counts as well as the names: the first test compares this vector with the order in
// which the table yields its languages.
const std::vector<std::string> languages = {"english", "finnish", "swedish"};

// Every test gets a fixture of its own, so the log, the store and the loaded table start afresh
// each time.
class ShippedTable : public ::testing::Test {
protected:
    void SetUp() override {
        table = store.Load<LanguageData>(tablePath);
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests and
        // helpers below dereference the table without checking it again.
        ASSERT_TRUE(table);
    }
    std::vector<std::string> KeysOf(const std::string& language) const {
        std::vector<std::string> keys;
        // The keys stay in the order of the entries, because the order comparison further down
        // depends on it.
        for (const auto& [key, text] : table->languages.Get(language).entries) keys.push_back(key);
        return keys;
    }
    std::string Text(const std::string& language, const std::string& key) const {
        std::string text;
        // This is an EXPECT because an ASSERT cannot be used in a function that returns a value. A
        // missing key is therefore recorded as a failure, and the caller carries on with whatever
        // text holds.
        EXPECT_TRUE(table->GetString(language, key, text)) << language << " lacks " << key;
        return text;
    }

    // Declared before the store and the table, so it exists before SetUp loads anything and
    // outlives both.
    Engine::LogCapture log;
    Engine::AssetStore store{SOLAR_ASSET_ROOT};
    Engine::AssetRef<LanguageData> table;
};

TEST_F(ShippedTable, LoadsWithoutWarningsAndHoldsTheThreeLanguages) {
    const Engine::LoadReport* report = store.ReportOf(tablePath);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->Empty()) << report->Text();
    // The count covers everything logged since the fixture was built, including the load in SetUp.
    EXPECT_EQ(log.CountType(Engine::LogType::Warning) + log.CountType(Engine::LogType::Error), 0);
    std::vector<std::string> names;
    for (const auto& [language, entry] : table->languages) names.push_back(language);
    EXPECT_EQ(names, languages);
}

TEST_F(ShippedTable, EveryLanguageListsTheSameKeysInTheSameOrderWithTexts) {
    const std::vector<std::string> english = KeysOf("english");
    for (const std::string& language : languages) {
        const std::vector<std::string> keys = KeysOf(language);
        std::set<std::string> own(keys.begin(), keys.end());
        // The comparison runs both ways: this loop finds English keys that the language lacks, and
        // the next one finds keys that only the language has. A key misspelt in Finnish thus gives
        // two failures, one for each spelling.
        for (const std::string& key : english) {
            EXPECT_TRUE(own.count(key)) << tablePath << ": key '" << key << "' is missing in " << language;
        }
        std::set<std::string> reference(english.begin(), english.end());
        for (const std::string& key : keys) {
            EXPECT_TRUE(reference.count(key)) << tablePath << ": key '" << key << "' of " << language
                                              << " is missing in english";
        }
        // The same order keeps line n of every language the same key (see the note beside the table).
        if (own == reference) {
            // Order is compared only when both key sets agree, so a missing key is not reported a
            // second time as a wrong order. As whole lists are compared, a key listed twice in one
            // language would fail here too.
            EXPECT_EQ(keys, english) << language << " lists its keys in another order";
        }
        for (const std::string& key : keys) {
            EXPECT_FALSE(Text(language, key).empty()) << tablePath << ": " << language << "." << key << " is empty";
        }
    }
}

TEST_F(ShippedTable, EnglishKeepsThePanelsDefaultPatterns) {
    // Only English is held to exact patterns; the other languages need only satisfy the position
    // checks of the next test.
    EXPECT_EQ(Text("english", "ui.format.date"), "yyyy-MM-dd");
    EXPECT_EQ(Text("english", "ui.format.time"), "HH:mm:ssZ");
}

// The time panel's controls read the year, month and day at fixed characters of a date text
// and the hour at the start of a time text.
TEST_F(ShippedTable, PatternsKeepTheFieldsWhereThePanelReadsThem) {
    // Month, day, hour and second are single digits, so a pattern that does not pad them shows up:
    // "yyyy-M-d" would give "2024-2-9", eight characters instead of ten.
    const Engine::DateTime instant(2024, 2, 9, 8, 30, 5, Engine::DateTimeKind::Utc);
    for (const std::string& language : languages) {
        // Languages and cultures are not paired: each language's patterns are formatted in all
        // four cultures, twelve combinations in all.
        for (const char* cultureName : {"", "en-GB", "fi-FI", "sv-SE"}) {
            const Engine::CultureInfo& culture = *Engine::CultureInfo::Find(cultureName);
            std::string date = Engine::DateTimeFormat::Format(instant, Text(language, "ui.format.date"), culture);
            std::string time = Engine::DateTimeFormat::Format(instant, Text(language, "ui.format.time"), culture);
            SCOPED_TRACE(language + " in culture '" + cultureName + "': " + date + " " + time);
            // This must be fatal: substr throws when its start lies beyond the end of the text,
            // and the checks below start as far in as character 8.
            ASSERT_GE(date.size(), 10u);
            EXPECT_EQ(date.substr(0, 4), "2024");
            EXPECT_EQ(date.substr(5, 2), "02");
            EXPECT_EQ(date.substr(8, 2), "09");
            EXPECT_EQ(time.substr(0, 2), "08");
            // The seconds may stand anywhere. In 08:30:05 no other field contains "05", so finding
            // it means that the seconds are shown.
            EXPECT_NE(time.find("05"), std::string::npos);
        }
    }
}

// The time panel recognises the selected unit by its title; the hour's title is "Hour".
TEST_F(ShippedTable, UnitTitlesDifferFromOneAnotherAndFromHour) {
    for (const std::string& language : languages) {
        // A set drops equal strings, so its size is 4 only if all the titles differ; a month
        // titled like the day would leave 3.
        std::set<std::string> titles = {Text(language, "ui.title.year"), Text(language, "ui.title.month"),
                                        Text(language, "ui.title.day"), "Hour"};
        EXPECT_EQ(titles.size(), 4u) << language;
    }
}

TEST_F(ShippedTable, EveryKeyThatTheAssetsSetExistsInEveryLanguage) {
    LanguageCheck::ScanResult scan = ScanAssets(SOLAR_ASSET_ROOT);
    for (const std::string& problem : scan.problems) ADD_FAILURE() << problem;
    // Without this check, a scan that found no files would leave the test with almost nothing to
    // check.
    EXPECT_GT(scan.files, 0);
    // Keys that code asks for by name.
    std::vector<LanguageCheck::KeyUse> uses = scan.keys;
    for (const char* key : {"ui.format.date", "ui.format.time", "ui.title.year", "ui.title.month", "ui.title.day"}) {
        uses.push_back({"app code", "asked for by name", key});
    }
    for (const LanguageCheck::KeyUse& use : uses) {
        for (const std::string& language : languages) {
            std::string text;
            // GetString is called directly, not through Text, so the message can name the file and
            // component that use the key. A key used in several places is reported for each of
            // them.
            EXPECT_TRUE(table->GetString(language, use.key, text))
                << use.file << ": key '" << use.key << "' (" << use.origin << ") is missing in " << language;
        }
    }
}

TEST_F(ShippedTable, EveryLanguageManagerSitsOnGlobalsWithATable) {
    LanguageCheck::ScanResult scan = ScanAssets(SOLAR_ASSET_ROOT);
    for (const LanguageCheck::ManagerUse& manager : scan.managers) {
        EXPECT_EQ(manager.objectName, "Globals") << manager.file << ": a LanguageManager sits on '" << manager.objectName
                                                 << "'";
        EXPECT_FALSE(manager.data.empty()) << manager.file << ": the LanguageManager has no language table";
        // The empty path has already been reported, and trying to load it would only add a second
        // failure for the same cause.
        if (manager.data.empty()) continue;
        EXPECT_NO_THROW(store.Load<LanguageData>(manager.data))
            << manager.file << ": the LanguageManager's table '" << manager.data << "' does not load";
    }
}

// ---------------------------------------------------------------- the scan itself

class Scan : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the counter separates
    // the tests within one process: the second root of process 4711 ends in "4711-2". The folder
    // is emptied first because process ids are reused and an interrupted run may have left files
    // behind.
    static std::filesystem::path FreshRoot() {
        static int counter = 0;
        std::filesystem::path made = std::filesystem::path(SOLAR_BUILD_DIR) / "test-assets" /
                                     ("language-scan-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(made);
        std::filesystem::create_directories(made);
        return made;
    }
    ~Scan() override {
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root / relative).parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a scan reads it.
        std::ofstream(root / relative) << text;
    }
    std::set<std::string> Keys(const LanguageCheck::ScanResult& scan) const {
        std::set<std::string> keys;
        // File and key are joined into one string so that a key found in the wrong file fails. The
        // set makes the result independent of the order in which the files are visited.
        for (const auto& use : scan.keys) keys.insert(use.file + " " + use.key);
        return keys;
    }

    std::filesystem::path root = FreshRoot();
};

TEST_F(Scan, FindsTheKeysOfScenesTemplatesAndDataAssetsByTypeAndField) {
    // The second updater has an empty entry, which must yield no key. GlobalUIHandler sets only
    // its time format, so the date format has to come from the field's default.
    Write("scenes/Menu.scene.json", R"({"format": "scene", "version": 1, "objects": [
      {"id": 1, "name": "Canvas", "children": [{"id": 2, "name": "Title", "components": [
        {"id": 3, "type": "Language.LanguageTextUpdater", "fields": {"text": null, "entry": "ui.menu.title"}},
        {"id": 4, "type": "Language.LanguageTextUpdater", "fields": {"entry": ""}}]}]},
      {"id": 5, "name": "GlobalUI", "components": [{"id": 6, "type": "GlobalUIHandler",
        "fields": {"timeFormatEntry": "ui.format.clock"}}]},
      {"id": 7, "name": "Globals", "components": [{"id": 8, "type": "LanguageManager",
        "fields": {"data": "language/LanguageData.asset.json"}}]}]})");
    // Only the toggleable TourFeature should yield a description key besides its title key; the
    // other feature and the icon spawner yield the title key alone.
    Write("templates/Earth.template.json", R"({"format": "template", "version": 1, "object":
      {"id": 1, "name": "Earth", "components": [
        {"id": 2, "type": "TourFeature", "fields": {"toggleable": true, "titleKey": "tour.earth.iono.name"}},
        {"id": 3, "type": "TourFeature", "fields": {"titleKey": "tour.earth.quiet.name"}},
        {"id": 4, "type": "OverlayIconSpawner", "fields": {"titleKey": "body.iss.name"}}]}})");
    Write("data/Earth.asset.json", R"({"format": "asset", "version": 1, "type": "Astro.AstroElementInfo",
      "fields": {"info": {"bodyNameKey": "body.earth.name"}}})");
    Write("data/Moon.asset.json", R"({"format": "asset", "version": 1, "type": "Astro.AstroElementInfo",
      "fields": {"info": {"name": "body.moon.name"}}})");

    LanguageCheck::ScanResult scan = ScanAssets(root);
    EXPECT_TRUE(scan.problems.empty());
    // The sets must be equal, so a key too many fails just like a missing one.
    EXPECT_EQ(Keys(scan), (std::set<std::string>{
                              "scenes/Menu.scene.json ui.menu.title",
                              "scenes/Menu.scene.json ui.format.date",   // the field's default
                              "scenes/Menu.scene.json ui.format.clock",
                              "templates/Earth.template.json tour.earth.iono.name",
                              "templates/Earth.template.json tour.earth.iono.text",
                              "templates/Earth.template.json tour.earth.quiet.name",
                              "templates/Earth.template.json body.iss.name",
                              "data/Earth.asset.json body.earth.name",
                              "data/Moon.asset.json body.moon.name",  // the earlier field name
                          }));
    // The comparison above ignores origins; this checks that one is built from the type, the field
    // and the path of object names from the root down.
    for (const auto& use : scan.keys) {
        if (use.key == "ui.menu.title") {
            EXPECT_EQ(use.origin, "Language.LanguageTextUpdater 'entry' on Canvas/Title");
        }
    }
    // Fatal, because the next lines index the first element.
    ASSERT_EQ(scan.managers.size(), 1u);
    EXPECT_EQ(scan.managers[0].objectName, "Globals");
    EXPECT_EQ(scan.managers[0].data, "language/LanguageData.asset.json");
}

TEST_F(Scan, AFileThatIsNotJsonIsAProblemNamingIt) {
    // The text breaks off inside an array, so it cannot be parsed.
    Write("scenes/Broken.scene.json", "{\"objects\": [");
    LanguageCheck::ScanResult scan = ScanAssets(root);
    ASSERT_EQ(scan.problems.size(), 1u);
    EXPECT_NE(scan.problems[0].find("scenes/Broken.scene.json"), std::string::npos);
}

TEST(DescriptionKey, ReplacesEveryNameWithText) {
    EXPECT_EQ(LanguageCheck::DescriptionKey("tour.earth.iono.name"), "tour.earth.iono.text");
    EXPECT_EQ(LanguageCheck::DescriptionKey("a.name.b.name"), "a.text.b.text");
    // A key without ".name" comes back unchanged.
    EXPECT_EQ(LanguageCheck::DescriptionKey("tour.earth.iono"), "tour.earth.iono");
}

}  // namespace
