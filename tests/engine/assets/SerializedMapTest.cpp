/*
 * Checks a map that keeps its pairs in insertion order and is stored in JSON as two parallel
 * lists, "keys" and "values". The map is first exercised alone, then filled through FieldCodec
 * from a table of JSON inputs, comparing the pairs, the recorded outcome and the report. A missing
 * list or unequal lengths leave the map as it was and add one warning. A small asset then shows
 * its hook reading that outcome after its fields are loaded, and a last test writes a map and
 * reads it back.
 */
#include "Fixtures.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Serialization.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Map = SerializedMap<std::string, std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(SerializedMap, AddRefusesAPresentKeyAndSetOverwritesInPlace) {
    Map map;
    EXPECT_TRUE(map.Add("b", "1"));
    EXPECT_TRUE(map.Add("a", "2"));
    EXPECT_FALSE(map.Add("b", "3"));
    EXPECT_EQ(map.Get("b"), "1");
    // Overwriting keeps a key's place, so "b" stays first with its new value, while the new key
    // "c" goes to the end.
    map.Set("b", "4");
    map.Set("c", "5");
    EXPECT_EQ(map.Pairs(), (Pairs{{"b", "4"}, {"a", "2"}, {"c", "5"}}));
    std::string value = "kept";
    EXPECT_FALSE(map.TryGetValue("B", value));  // keys compare exactly
    // A failed lookup leaves the caller's variable alone, so it can hold a default beforehand.
    EXPECT_EQ(value, "kept");
    EXPECT_TRUE(map.TryGetValue("a", value));
    EXPECT_EQ(value, "2");
    EXPECT_THROW(map.Get("missing"), std::out_of_range);
    EXPECT_TRUE(map.Remove("b"));
    EXPECT_EQ(map.Pairs(), (Pairs{{"a", "2"}, {"c", "5"}}));
    // Removing the first pair moves "c" from position 2 to 1; lookup by key must still find it
    // there.
    EXPECT_EQ(map.Get("c"), "5");
}

// The expected pairs are compared in order, so a case fixes the enumeration order as well as the
// contents.
struct LoadCase {
    std::string name;
    std::string json;
    Pairs expected;
    MapLoad outcome;
    std::string warning;  // a fragment of the warning, empty for none
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class SerializedMapLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SerializedMapLoad, FollowsTheLoadRule) {
    const LoadCase& c = GetParam();
    Map map;
    // The pair held beforehand tells the outcomes apart: a refill must drop it, even with two
    // empty lists, and a refused load must keep it.
    map.Set("held", "before");
    LoadReport report;
    ReadContext context("tables/Language.asset.json", report);
    // The pushed field name is what the warning later gives as its place, "field 'entries'".
    context.PushField("entries");
    FieldCodec<Map>::Read(map, Json::parse(c.json), context);
    EXPECT_EQ(map.Pairs(), c.expected);
    EXPECT_EQ(map.LastLoad(), c.outcome);
    if (c.warning.empty()) {
        EXPECT_TRUE(report.Empty()) << report.Text();
    } else {
        ASSERT_EQ(report.WarningCount(), 1) << report.Text();
        EXPECT_EQ(report.ErrorCount(), 0);
        const Diagnostic& d = report.Diagnostics()[0];
        EXPECT_EQ(d.file, "tables/Language.asset.json");
        EXPECT_EQ(d.place, "field 'entries'");
        EXPECT_NE(d.message.find(c.warning), std::string::npos) << d.message;
    }
}

// In LaterDuplicateWins the third key finds "a" already present and overwrites "1" with "3" in
// place, so "a" stays ahead of "b" and no warning is written.
INSTANTIATE_TEST_SUITE_P(
    Table, SerializedMapLoad,
    ::testing::Values(
        LoadCase{"EqualLengthsRefillInOrder", R"({"keys": ["b", "a"], "values": ["1", "2"]})",
                 {{"b", "1"}, {"a", "2"}}, MapLoad::Refilled, ""},
        LoadCase{"LaterDuplicateWins", R"({"keys": ["a", "b", "a"], "values": ["1", "2", "3"]})",
                 {{"a", "3"}, {"b", "2"}}, MapLoad::Refilled, ""},
        LoadCase{"EmptyListsEmptyTheMap", R"({"keys": [], "values": []})", {}, MapLoad::Refilled, ""},
        LoadCase{"MissingKeysKeepWhatItHeld", R"({"values": ["1"]})", {{"held", "before"}}, MapLoad::MissingList,
                 "\"keys\" list is missing"},
        LoadCase{"MissingValuesKeepWhatItHeld", R"({"keys": ["a"]})", {{"held", "before"}}, MapLoad::MissingList,
                 "\"values\" list is missing"},
        LoadCase{"UnequalLengthsKeepWhatItHeld", R"({"keys": ["a", "b", "c"], "values": ["1", "2"]})",
                 {{"held", "before"}}, MapLoad::LengthMismatch, "differ in length (3 and 2)"}),
    Testing::CaseName());

// A table asset whose lists differ in length: a fresh map loads empty, the loader's warning
// names the file, and the owner's hook sees the outcome.
class Table : public DataAsset {
public:
    SerializedMap<std::string, int> rows;
    // Starts at a value that the test does not expect, so a hook that never ran would be noticed.
    MapLoad seen = MapLoad::NotLoaded;
    static void Reflect(TypeBuilder<Table>& type) { type.Field("rows", &Table::rows); }
    // Runs once the fields are read, so LastLoad() already describes this load of rows.
    void OnAfterLoad(ReadContext& context) {
        seen = rows.LastLoad();
        if (seen == MapLoad::LengthMismatch) context.Warning("the table loads empty");
    }
};

TEST(SerializedMap, AnOwnerSeesTheOutcomeAfterLoading) {
    Table table;
    LoadReport report;
    ReadContext context("tables/Rows.asset.json", report);
    table.ReadJson(Json::parse(R"({"rows": {"keys": ["a", "b"], "values": [1]}})"), context);
    // A refused load keeps what the map held, and a fresh map held nothing, so here it ends empty.
    EXPECT_TRUE(table.rows.Empty());
    EXPECT_EQ(table.seen, MapLoad::LengthMismatch);
    ASSERT_EQ(report.WarningCount(), 2) << report.Text();
    EXPECT_EQ(report.Diagnostics()[0].Text(),
              "tables/Rows.asset.json: field 'rows': the keys and values lists differ in length (2 and 1); the map "
              "keeps what it held");
    // The owner's warning comes second and names no field, since it is raised for the whole asset
    // and not while rows is being read.
    EXPECT_EQ(report.Diagnostics()[1].Text(), "tables/Rows.asset.json: the table loads empty");
}

TEST(SerializedMap, WritesTwoParallelListsInEnumerationOrder) {
    Map map;
    map.Set("z", "last");
    map.Set("a", "first");
    // Setting "z" again changes its value but not its place, so the written lists still begin with
    // "z".
    map.Set("z", "again");
    LoadReport report;
    WriteContext context("x", report);
    Json json = FieldCodec<Map>::Write(map, context);
    EXPECT_EQ(json.dump(), R"({"keys":["z","a"],"values":["again","first"]})");
    Map back;
    ReadContext read("x", report);
    FieldCodec<Map>::Read(back, json, read);
    EXPECT_EQ(back, map);
}

}  // namespace
}  // namespace Engine

// Stands at global scope, so the type is named through Engine; the unnamed namespace inside it
// does not hide the name.
ENGINE_REGISTER_DATA_ASSET(Engine::Table);
