// The ids a file gives its objects, as the reader keeps them: every id registered reads back
// as its object, an id never registered reads as missing, and the table of ids stays near the
// number of ids however far apart their ranges lie.

#include "engine/assets/Diagnostics.h"
#include "engine/assets/Serialization.h"
#include "engine/assets/Json.h"
#include "engine/scene/Object.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using Testing::PrintTo;

class Plain : public Object {
public:
    std::string ToString() const override { return "plain"; }
};

struct IdCase {
    const char* name;
    std::vector<int> ids;     // in the order of registering
    std::vector<int> absent;  // ids never registered
};

std::vector<int> Range(int first, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(first + i);
    return out;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class FileIds : public ::testing::TestWithParam<IdCase> {};

TEST_P(FileIds, EveryIdReadsBackAndTheTableStaysSmall) {
    const IdCase& c = GetParam();
    LoadReport report;
    ReadContext context("ids.json", report);
    std::deque<Plain> objects(c.ids.size());
    for (size_t i = 0; i < c.ids.size(); ++i) context.RegisterId(c.ids[i], objects[i]);

    for (size_t i = 0; i < c.ids.size(); ++i) {
        bool found = false;
        EXPECT_EQ(context.ResolveReference(Json(c.ids[i]), found), &objects[i]) << "id " << c.ids[i];
        EXPECT_TRUE(found) << "id " << c.ids[i];
    }
    for (int id : c.absent) {
        EXPECT_FALSE(context.HasId(id)) << "id " << id;
        bool found = true;
        EXPECT_EQ(context.ResolveReference(Json(id), found), nullptr);
        EXPECT_FALSE(found);
    }
    EXPECT_EQ(report.Diagnostics().size(), c.absent.size()) << report.Text();
    EXPECT_LE(context.IdTableSize(), 8 * c.ids.size() + 2048);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileIds,
    ::testing::Values(
        IdCase{"OneRangeFromOne", Range(1, 300), {301, 1000, 450001}},
        IdCase{"OneRangeFarFromOne", Range(300001, 200), {1, 300000, 300201}},
        // A template: its own objects from 1, those of the templates nested in it from 450000.
        IdCase{"TwoRangesFarApart", Join(Range(1, 50), Range(450000, 60)), {51, 449999, 450060}},
        // The far range first, then ids below the first one (they go into the map).
        IdCase{"FarRangeThenLowIds", Join(Range(450000, 40), Range(1, 40)), {41, 450040}},
        // Ids that went into the map while the table was small, then the table grew past them.
        IdCase{"TableGrowsPastIdsInTheMap", Join(Join(Range(1, 10), {7000, 7001}), Range(11, 5000)), {5011, 7002}},
        IdCase{"LargestId", {1, 2147483647}, {2147483646}}),
    Testing::CaseName());

}  // namespace
