/*
 * Tests the type registry and the reading of fields by name. The first tests look up the types of
 * Fixtures.h and check categories, field order, earlier names and inheritance. The FieldKeys table
 * then reads small JSON objects into a Keys and compares every member, together with the number of
 * diagnostics in the report. The last test looks for a type that only its own source file knows,
 * which depends on how the executable is linked and not on code here.
 */
#include "Fixtures.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Engine {
namespace {

using AssetTesting::Probe;
using AssetTesting::Target;

TEST(Registry, TypesAreFoundByTheirFileNameWithDotsForNamespaces) {
    const TypeInfo* probe = TypeRegistry::Instance().Find("AssetTesting.Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Category(), TypeCategory::Component);
    // Both ways of looking up must give the same object, not merely equal descriptions.
    EXPECT_EQ(TypeRegistry::Instance().Find(typeid(Probe)), probe);
    EXPECT_EQ(TypeRegistry::Instance().Find("AssetTesting.Info")->Category(), TypeCategory::Asset);
    EXPECT_EQ(TypeRegistry::Instance().Find("AssetTesting.Orbit")->Category(), TypeCategory::Value);
    EXPECT_EQ(TypeRegistry::Instance().Find("Engine.SceneObject")->Category(), TypeCategory::SceneObject);
    // The C++ spelling with colons is not a second name for the type.
    EXPECT_EQ(TypeRegistry::Instance().Find("AssetTesting::Probe"), nullptr);
}

TEST(Registry, FieldsInDeclarationOrderAndEarlierNamesAnswer) {
    const TypeInfo& info = TypeOf<AssetTesting::Info>();
    std::vector<std::string> names;
    for (const FieldInfo* f : info.Fields()) names.push_back(f->Name());
    // The list holds the stored names only; an earlier name such as "prefab" finds a field but is
    // not listed.
    EXPECT_EQ(names, (std::vector<std::string>{"bodyNameKey", "factor", "bodyPrefab", "texts"}));
    ASSERT_NE(info.FindField("name"), nullptr);
    EXPECT_EQ(info.FindField("name")->Name(), "bodyNameKey");
    EXPECT_EQ(info.FindField("notStored"), nullptr);
    // Probe does have a member of this name but leaves it out of Reflect, so the registry does not
    // know it.
    EXPECT_EQ(TypeOf<Probe>().FindField("notStored"), nullptr);
}

TEST(Registry, DerivedTypesInheritFieldsAndOperations) {
    const TypeInfo& derived = TypeOf<AssetTesting::DerivedTarget>();
    ASSERT_NE(derived.FindField("back"), nullptr);
    ASSERT_NE(derived.FindField("extra"), nullptr);
    ASSERT_NE(derived.FindOperation("Toggle"), nullptr);
    EXPECT_EQ(derived.FindOperation("Toggle")->Parameter(), ArgumentKind::Bool);
    // Fields of the base come before those the derived type adds.
    EXPECT_EQ(derived.Fields().front()->Name(), "back");
}

// Keys are matched to fields by their length and first eight bytes, then the rest.
struct KeyBase {
    int shared = 0;
    int baseOnly = 0;
    static void Reflect(TypeBuilder<KeyBase>& type) {
        type.Field("shared", &KeyBase::shared).Field("baseOnly", &KeyBase::baseOnly);
    }
};

// The names are chosen to collide in that comparison. Neither this struct nor its base is
// registered by a macro; the test reaches them through TypeOf.
struct Keys : KeyBase {
    int orbitLineEnabled = 0;  // the same first eight bytes as the next
    int orbitLineWidth = 0;
    // Its name is exactly eight bytes long, so nothing is left to compare after the first eight.
    int exactly8 = 0;
    int a = 0;
    int shared = 0;  // hides the base's
    int renamed = 0;
    static void Reflect(TypeBuilder<Keys>& type) {
        type.Base<KeyBase>()
            .Field("orbitLineEnabled", &Keys::orbitLineEnabled)
            .Field("orbitLineWidth", &Keys::orbitLineWidth)
            .Field("exactly8", &Keys::exactly8)
            .Field("a", &Keys::a)
            .Field("shared", &Keys::shared)
            .Field("renamed", &Keys::renamed, {"oldName"});
    }
};

struct KeyCase {
    std::string name;
    std::string fields;           // the JSON object read
    // Eight numbers in this fixed order, which must agree with the list built in the test; members
    // that the JSON does not name stay 0.
    std::vector<int> values;      // orbitLineEnabled orbitLineWidth exactly8 a shared base.shared baseOnly renamed
    size_t warnings;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class FieldKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FieldKeys, EachKeyReachesTheFieldOfItsName) {
    const KeyCase& c = GetParam();
    // All members start at 0, so a value that lands in the wrong field shows up as two
    // differences.
    Keys keys;
    LoadReport report;
    ReadContext context("keys.json", report);
    TypeOf<Keys>().ReadFields(&keys, ParseJson(c.fields), context);
    const std::vector<int> values{keys.orbitLineEnabled, keys.orbitLineWidth, keys.exactly8, keys.a,
                                  keys.shared,           keys.KeyBase::shared, keys.baseOnly, keys.renamed};
    EXPECT_EQ(values, c.values);
    // A key that matches no field adds one diagnostic, and the next check makes sure that it is a
    // warning and not an error.
    EXPECT_EQ(report.Diagnostics().size(), c.warnings) << report.Text();
    EXPECT_FALSE(report.HasErrors()) << report.Text();
}

// "orbitLine" and "exactly8x" share their first eight bytes with real fields and differ only in
// length or in what follows, so each must warn. The keys with a NUL byte test that the length
// counts, since padding a short name with zeros would make them look equal. When the stored name
// and an earlier one are both given, the stored one wins in either order, without a warning.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldKeys,
    ::testing::Values(
        KeyCase{"LongNamesWithTheSameFirstEightBytes", R"({"orbitLineWidth": 2, "orbitLineEnabled": 1})",
                {1, 2, 0, 0, 0, 0, 0, 0}, 0},
        KeyCase{"NameOfEightBytes", R"({"exactly8": 3})", {0, 0, 3, 0, 0, 0, 0, 0}, 0},
        KeyCase{"NameOfOneByte", R"({"a": 4})", {0, 0, 0, 4, 0, 0, 0, 0}, 0},
        KeyCase{"KeysThatAreOnlyPrefixesOrLonger", R"({"orbitLine": 1, "exactly": 1, "exactly8x": 1, "aa": 1})",
                {0, 0, 0, 0, 0, 0, 0, 0}, 4},
        KeyCase{"KeyWithANulByte", R"({"a\u0000": 1, "exactly8\u0000": 1})", {0, 0, 0, 0, 0, 0, 0, 0}, 2},
        KeyCase{"AnOwnFieldHidesTheBasesOfTheSameName", R"({"shared": 7})", {0, 0, 0, 0, 7, 0, 0, 0}, 0},
        KeyCase{"AFieldOfTheBase", R"({"baseOnly": 6})", {0, 0, 0, 0, 0, 0, 6, 0}, 0},
        KeyCase{"AnEarlierName", R"({"oldName": 9})", {0, 0, 0, 0, 0, 0, 0, 9}, 0},
        KeyCase{"TheStoredNameWinsOverAnEarlierOneBeforeIt", R"({"oldName": 1, "renamed": 2})",
                {0, 0, 0, 0, 0, 0, 0, 2}, 0},
        KeyCase{"TheStoredNameWinsOverAnEarlierOneAfterIt", R"({"renamed": 2, "oldName": 1})",
                {0, 0, 0, 0, 0, 0, 0, 2}, 0}),
    Testing::CaseName());

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// LinkedOnly.cpp sits in a static library and no symbol of it is used: only the link of
// registering libraries as whole archives brings its registration in.
TEST(Registry, RegistrationsInStaticLibrariesReachTheExecutable) {
    // The lookup is by text because the class is declared in no header. Naming the type in code
    // would also create the very reference that this test has to do without.
    EXPECT_NE(TypeRegistry::Instance().Find("AssetTesting.LinkedOnly"), nullptr);
}

}  // namespace
}  // namespace Engine
