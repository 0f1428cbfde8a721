/*
 * Pins the stored form of the tree's types: the names and order of their fields, and the root's
 * operations that are looked up by name. Stored data refers to these strings, so a rename has to
 * show up here first.
 */
#include "engine/assets/Reflect.h"

#include "tests/support/CaseName.h"
#include "tests/support/StoredFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Testing::StoredCase;

class StoredFields : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredFields, AreDeclaredInOrderAndRunTimeStateIsNot) {
    Testing::ExpectStoredFields(GetParam());
}

using Engine::TypeCategory;

// A new stored field needs its name in the matching row, at its place in the order. The target and
// current scales that a node offers through accessors belong to the running tree, so the Node row
// doesn't have them.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredFields,
    ::testing::Values(
        StoredCase{"Orbit", "Astro.AstroOrbit", TypeCategory::Value,
                   {"eccentricity", "inclination", "ascendingNode", "argPeriapsis", "meanAnomaly", "semiMajorAxis",
                    "epoch"}},
        StoredCase{"Body", "Astro.AstroBody", TypeCategory::Value, {"mass", "eccentricity", "radius"}},
        StoredCase{"Time", "Astro.AstroTime", TypeCategory::Value, {"t"}},
        StoredCase{"Child", "SatelliteSystemChild", TypeCategory::Value,
                   {"satelliteTransform", "satelliteOrbitTransform", "satelliteSystem", "orbit", "body",
                    "scaleWithVisualFactor"}},
        StoredCase{"Node", "AstroSatelliteSystem", TypeCategory::Component, {"elementInfo", "barycenter", "children"}},
        StoredCase{"Root", "AstroRootSystem", TypeCategory::Component, {"systemScale", "visualScale", "satelliteSystem"}},
        StoredCase{"Follow", "FollowConstraint", TypeCategory::Component, {"target", "enablePosition", "enableRotation"}}),
    Testing::CaseName());

TEST(StoredFields, TheRootsScaleHandlersAreSceneBound) {
    const Engine::TypeInfo* root = Engine::TypeRegistry::Instance().Find("AstroRootSystem");
    ASSERT_NE(root, nullptr);
    // These are looked up by string, so the compiler can't catch a rename.
    for (const char* op : {"SetSystemScale", "SetVisualScale", "UpdateSystemScale", "UpdateVisualScale"}) {
        EXPECT_NE(root->FindOperation(op), nullptr) << op;
    }
    EXPECT_EQ(root->FindOperation("SetSystemScale")->Parameter(), Engine::ArgumentKind::Float);
}

}  // namespace
