/*
 * Checks the type registry's picture of the overlay types: the names and order of their stored
 * fields, and the operations that a scene can bind to. Types and members are looked up by name as
 * strings, so renaming one in the code has to be matched here or these tests fail.
 */
#include "engine/assets/Reflect.h"

#include "tests/support/CaseName.h"
#include "tests/support/StoredFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Testing::StoredCase;

// Needs no state of its own; each table row gives a type's registered name, its category and its
// fields in order.
class OverlayStoredFields : public ::testing::TestWithParam<StoredCase> {};

// The camera and the last distance are run-time only.
TEST_P(OverlayStoredFields, AreDeclaredInOrder) {
    Testing::ExpectStoredFields(GetParam());
}

using Engine::TypeCategory;

INSTANTIATE_TEST_SUITE_P(
    Table, OverlayStoredFields,
    ::testing::Values(StoredCase{"VisibilityInfo",
                                 "OverlayIconVisibilityInfo",
                                 TypeCategory::Value,
                                 {"alwaysVisible", "minVisibleDistance"}},
                      StoredCase{"OverlayIcon",
                                 "OverlayIcon",
                                 TypeCategory::Component,
                                 {"debug", "titleText", "languageText", "buttonTransform", "buttonExtraWidth",
                                  "visibilityInfo", "canvasGroup"}},
                      StoredCase{"Spawner", "OverlayIconSpawner", TypeCategory::Component, {"iconPrefab", "titleKey"}},
                      StoredCase{"WorldSpaceUI",
                                 "WorldSpaceUI",
                                 TypeCategory::Component,
                                 {"offset", "childTransform", "scale", "scaleRange"}}),
    Testing::CaseName());

TEST(OverlayStoredFields, TheBadgesSelectionAndTitleAreSceneBound) {
    // Asserted before use, because a type that is not registered is found as null.
    const Engine::TypeInfo* icon = Engine::TypeRegistry::Instance().Find("OverlayIcon");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->FindOperation("OnOverlaySelect"), nullptr);
    EXPECT_EQ(icon->FindOperation("OnOverlaySelect")->Parameter(), Engine::ArgumentKind::None);
    ASSERT_NE(icon->FindOperation("SetTitleKey"), nullptr);
    // The parameter kind is part of the binding: SetTitleKey takes a string from the scene, while
    // OnOverlaySelect takes nothing.
    EXPECT_EQ(icon->FindOperation("SetTitleKey")->Parameter(), Engine::ArgumentKind::String);
}

}  // namespace
